#include <fmt/core.h>

#include <cmath>
#include <functional>
#include <vector>

#include "platform/gfx/device/graphics_device.h"
#include "platform/gfx/meshes/mesh.h"
#include "platform/gfx/post/builtin_effects.h"
#include "platform/gfx/post/post_process_layer.h"
#include "platform/gfx/post/post_process_volume.h"
#include "platform/gfx/textures/texture_2d.h"
#include "support/drawing_test.h"
#include "support/project.h"

namespace kelt::test {
namespace {

float Light(float display) {
  return display <= 0.04045f ? display / 12.92f : std::pow((display + 0.055f) / 1.055f, 2.4f);
}

float Brightness(Color c) { return (c.r + c.g + c.b) / 3; }
float Chroma(Color c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}); }

// The camera's picture through a layer and one global volume, whose profile switches the effects on.
class FinalPassTest : public DrawingTest {
 protected:
  FinalPassTest() {
    layer->volumeLayer = 1;
    layer->volumeTrigger = &camera->transform();
    volume->isGlobal = true;
    volume->sharedProfile = New<PostProcessProfile>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color::Black();
  }

  template <class Settings>
  Ref<Settings> SwitchOn(std::string_view effect) {
    const Ref<Settings> settings = volume->sharedProfile->AddSettings(effect).As<Settings>();
    settings->enabled.Override(true);
    return settings;
  }

  Color At(const Image& picture, int x, int y) { return ColorAt(picture, {x + 0.5f, y + 0.5f}); }

  Ref<PostProcessLayer> layer = camera->owner().AddComponent<PostProcessLayer>();
  Ref<PostProcessVolume> volume = SceneObject::Create("Volume")->AddComponent<PostProcessVolume>();
};

TEST_F(FinalPassTest, AProfileFileSwitchesTheEffectsOnWithItsValues) {
  TestProject project;
  volume->sharedProfile = project.Load<PostProcessProfile>("dusk.profile", R"({
    "ColorGrading": {"gradingMode": "LowDefinitionRange", "saturation": -100, "lift": [1, 1, 1, 0.1]},
    "Vignette": {"intensity": 0.6, "color": "#FF0000", "center": [0.25, 0.5]}})");
  camera->backgroundColor = {0.2f, 0.6f, 0.2f, 1};
  const Image picture = Keep(NextPicture());
  // Grey, lifted, and a red vignette centred on the left half: the right edge is redder than the left one.
  const Color middle = At(picture, 40, 50);
  EXPECT_LT(Chroma(middle), 0.02f);
  // Without the lift, the grey of this green would show 0.53.
  EXPECT_NEAR(middle.r, 0.59f, 0.02f);
  EXPECT_GT(At(picture, 159, 50).r - At(picture, 159, 50).g, 0.1f);
  EXPECT_LT(Chroma(At(picture, 0, 50)), Chroma(At(picture, 159, 50)));
}

TEST_F(FinalPassTest, AnEffectThatIsOffOrAtNothingAddsNoPass) {
  MakeSquare(Color::Red());
  const int plain = DrawCallsOfAFrame();
  const auto vignette = SwitchOn<Vignette>("Vignette");
  SwitchOn<Grain>("Grain");
  SwitchOn<Bloom>("Bloom")->intensity.Override(0);
  SwitchOn<ChromaticAberration>("ChromaticAberration");
  SwitchOn<LensDistortion>("LensDistortion");
  EXPECT_EQ(DrawCallsOfAFrame(), plain);

  vignette->intensity.Override(0.5f);
  EXPECT_EQ(DrawCallsOfAFrame(), plain + 1);
  EXPECT_EQ(RenderTexture::temporariesInUse(), 0);
}

TEST_F(FinalPassTest, AVignetteDarkensTheCornersTowardItsColour) {
  camera->backgroundColor = Color::Gray();
  const auto vignette = SwitchOn<Vignette>("Vignette");
  vignette->intensity.Override(0.6f);
  const Image dark = Keep(NextPicture(), "dark");
  EXPECT_THAT(At(dark, 80, 50), IsColor(Color::Gray()));
  for (const auto& [x, y] : {std::pair(0, 0), {159, 0}, {0, 99}, {159, 99}}) {
    EXPECT_LT(Brightness(At(dark, x, y)), 0.25f) << x << "," << y;
  }
  EXPECT_LT(Brightness(At(dark, 20, 50)), Brightness(At(dark, 50, 50)));

  vignette->color.Override(Color::Red());
  const Color corner = At(Keep(NextPicture(), "red"), 0, 0);
  EXPECT_GT(corner.r, 0.5f);
  EXPECT_LT(corner.g, 0.25f);
}

class GradingTest : public FinalPassTest, public testing::WithParamInterface<GradingMode> {
 protected:
  GradingTest() {
    grading = SwitchOn<ColorGrading>("ColorGrading");
    grading->gradingMode.Override(GetParam());
  }

  Ref<ColorGrading> grading;
};

TEST_P(GradingTest, WithNothingChangedItKeepsThePicture) {
  const Color colors[] = {{0.9f, 0.2f, 0.1f}, {0.1f, 0.6f, 0.3f}, {0.3f, 0.3f, 0.8f}, {0.05f, 0.05f, 0.05f}};
  for (int i = 0; i < 4; ++i) MakeSquare(colors[i], {i * 3.0f - 4.5f, 0, 0});
  const Image picture = NextPicture();
  for (int i = 0; i < 4; ++i) {
    EXPECT_THAT(ColorAtPoint(picture, camera, {i * 3.0f - 4.5f, 0, 0}), IsColor(colors[i], 0.025f)) << i;
  }
}

TEST_P(GradingTest, SaturationAtItsLowestLeavesGreyAndAVolumeAtHalfWeightHalfOfIt) {
  camera->backgroundColor = {0.8f, 0.2f, 0.2f, 1};
  grading->saturation.Override(-100);
  const Color grey = At(Keep(NextPicture(), "grey"), 80, 50);
  EXPECT_LT(Chroma(grey), 0.02f);
  EXPECT_GT(grey.r, 0.2f);

  volume->weight = 0.5f;
  const Color half = At(NextPicture(), 80, 50);
  const float full = Light(0.8f) - Light(0.2f);
  EXPECT_NEAR((Light(half.r) - Light(half.g)) / full, 0.5f, 0.1f);
}

TEST_P(GradingTest, TemperatureShiftsTheWhiteBalanceItsWay) {
  camera->backgroundColor = Color::Gray();
  grading->temperature.Override(50);
  const Color warm = At(NextPicture(), 80, 50);
  EXPECT_GT(warm.r - warm.b, 0.08f);
  grading->temperature.Override(-50);
  const Color cool = At(NextPicture(), 80, 50);
  EXPECT_GT(cool.b - cool.r, 0.08f);
  grading->temperature.Override(0);
  grading->tint.Override(50);
  const Color magenta = At(NextPicture(), 80, 50);
  EXPECT_GT(magenta.r - magenta.g, 0.04f);
}

TEST_P(GradingTest, TheTableIsBakedAgainOnlyWhenAValueChanges) {
  NextPicture();
  const int64_t baked = ColorGradingRenderer::bakes();
  for (int i = 0; i < 3; ++i) NextPicture();
  EXPECT_EQ(ColorGradingRenderer::bakes(), baked);
  grading->contrast.Override(20);
  NextPicture();
  NextPicture();
  EXPECT_EQ(ColorGradingRenderer::bakes(), baked + 1);
}

INSTANTIATE_TEST_SUITE_P(BothRanges, GradingTest,
                         testing::Values(GradingMode::LowDefinitionRange, GradingMode::HighDefinitionRange));

TEST_F(FinalPassTest, HighDefinitionTonemappersBringBrightLightIntoRange) {
  camera->backgroundColor = Color::Gray();
  const auto grading = SwitchOn<ColorGrading>("ColorGrading");
  grading->postExposure.Override(3);
  const float clipped = At(NextPicture(), 80, 50).r;
  EXPECT_GT(clipped, 0.98f);
  for (const Tonemapper tonemapper : {Tonemapper::Neutral, Tonemapper::ACES}) {
    grading->tonemapper.Override(tonemapper);
    const float mapped = At(NextPicture(), 80, 50).r;
    EXPECT_LT(mapped, 0.97f) << static_cast<int>(tonemapper);
    EXPECT_GT(mapped, 0.6f) << static_cast<int>(tonemapper);
  }
}

TEST_F(FinalPassTest, BloomSpreadsWhatLiesAboveTheThresholdOnly) {
  MakeSquare(Color::White(), {-4, 0, 0}, 1);
  MakeSquare({0.4f, 0.4f, 0.4f, 1}, {4, 0, 0}, 1);
  for (const bool fast : {false, true}) {
    const auto bloom = SwitchOn<Bloom>("Bloom");
    bloom->intensity.Override(3);
    bloom->threshold.Override(0.6f);
    bloom->fastMode.Override(fast);
    const Image picture = Keep(NextPicture(), fast ? "fast" : "full");
    // Three pixels outside each square. The white one's wide glow is faint but not nothing in the middle between them.
    EXPECT_GT(Brightness(ColorAtPoint(picture, camera, {-4.8f, 0, 0})), 0.05f) << fast;
    EXPECT_LT(Brightness(ColorAtPoint(picture, camera, {4.8f, 0, 0})), 0.01f) << fast;
    EXPECT_THAT(ColorAtPoint(picture, camera, {4, 0, 0}), IsColor({0.4f, 0.4f, 0.4f, 1})) << fast;
    EXPECT_EQ(RenderTexture::temporariesInUse(), 0);

    // Dirt on the lens catches the glow, and only the glow.
    bloom->dirtTexture.Override(Texture2D::White());
    bloom->dirtIntensity.Override(2);
    const Image dirty = NextPicture();
    EXPECT_GT(Brightness(ColorAtPoint(dirty, camera, {-4.8f, 0, 0})),
              Brightness(ColorAtPoint(picture, camera, {-4.8f, 0, 0})) + 0.02f)
        << fast;
    EXPECT_LT(Brightness(ColorAtPoint(dirty, camera, {4.8f, 0, 0})), 0.01f) << fast;
    volume->sharedProfile->settings.clear();
  }
}

TEST_F(FinalPassTest, BloomsThresholdMeetsThePictureAsTheExposureShowsIt) {
  MakeSquare(Color::White(), {-4, 0, 0}, 1);
  MakeSquare({0.4f, 0.4f, 0.4f, 1}, {4, 0, 0}, 1);
  // With both ends of its range at 0 the exposure is the key: four times the light, which shows the grey as 0.8.
  const auto exposure = SwitchOn<AutoExposure>("AutoExposure");
  exposure->eyeAdaptation.Override(EyeAdaptation::Fixed);
  exposure->keyValue.Override(4);
  const auto bloom = SwitchOn<Bloom>("Bloom");
  bloom->intensity.Override(3);
  bloom->threshold.Override(0.6f);
  bloom->softKnee.Override(0);
  const Image bright = Keep(NextPicture(), "bright");
  EXPECT_GT(Brightness(ColorAtPoint(bright, camera, {4.8f, 0, 0})), 0.02f);

  // A quarter of the light shows white as 0.5, below the threshold.
  exposure->keyValue.Override(0.25f);
  const Image dim = Keep(NextPicture(), "dim");
  EXPECT_THAT(ColorAtPoint(dim, camera, {-4, 0, 0}), IsColor({0.5f, 0.5f, 0.5f, 1}, 0.02f));
  EXPECT_LT(Brightness(ColorAtPoint(dim, camera, {-4.8f, 0, 0})), 0.01f);
}

// The light that the final pass reads in a pixel: the square of its value.
double LightOf(Color32 pixel) { return std::pow(pixel.g / 255.0, 2); }

// A lamp of 12 pixels in the middle of a screen of 320 by 200, on black.
class BloomDiffusionTest : public FinalPassTest {
 protected:
  BloomDiffusionTest() {
    Screen::SetResolution(320, 200);
    MakeSquare({0.75f, 0.75f, 0.75f, 1}, {}, 0.6f);
    plain = NextPicture();
    bloom = SwitchOn<Bloom>("Bloom");
    bloom->intensity.Override(2);
    bloom->threshold.Override(0.3f);
    bloom->softKnee.Override(0);
  }

  struct Glow {
    double at32, at64, total;
  };

  /// The light the glow adds 32 and 64 pixels to either side of the lamp's middle, and over the whole screen.
  Glow GlowAt(float diffusion) {
    bloom->diffusion.Override(diffusion);
    const Image picture = Keep(NextPicture(), fmt::format("diffusion{}", diffusion));
    const auto added = [&](int x, int y) { return LightOf(picture.At(x, y)) - LightOf(plain.At(x, y)); };
    Glow glow{};
    for (const int side : {-1, 1}) {
      glow.at32 += added(160 + side * 32, 100) / 2;
      glow.at64 += added(160 + side * 64, 100) / 2;
    }
    for (int y = 0; y < picture.height; ++y) {
      for (int x = 0; x < picture.width; ++x) glow.total += added(x, y);
    }
    return glow;
  }

  Image plain;
  Ref<Bloom> bloom;
};

TEST_F(BloomDiffusionTest, DiffusionWidensTheGlowAndKeepsItsLight) {
  const Glow narrow = GlowAt(6);
  const Glow wide = GlowAt(10);
  // Some 10 of its 144 pixels' light above the threshold are lost where the prefilter blurs the lamp's edge.
  const double aboveThreshold = 144 * (LightOf(plain.At(160, 100)) - 0.3 * 0.3);
  EXPECT_NEAR(narrow.total / (2 * aboveThreshold), 1, 0.2);
  EXPECT_GT(wide.at32, 2.5 * narrow.at32);
  // A glow of 0.03 in the picture's values, where there was none.
  EXPECT_GT(wide.at64, 2.5 * narrow.at64 + 0.03 * 0.03);
  for (const float diffusion : {8.5f, 10.0f}) {
    EXPECT_NEAR(GlowAt(diffusion).total / narrow.total, 1, 0.15) << diffusion;
  }
  EXPECT_EQ(RenderTexture::temporariesInUse(), 0);
}

// The mean difference between horizontal neighbours, and the mean difference from the picture's grey.
std::pair<float, float> Roughness(const Image& picture, float grey) {
  float neighbours = 0, spread = 0;
  for (int y = 10; y < 90; ++y) {
    for (int x = 10; x < 150; ++x) {
      const Color here = picture.At(x, y).ToColor();
      neighbours += std::abs(here.g - picture.At(x + 1, y).ToColor().g);
      spread += std::abs(here.g - grey);
    }
  }
  return {neighbours / (80 * 140), spread / (80 * 140)};
}

TEST_F(FinalPassTest, GrainIsNoiseOfItsSizeThatMovesEachFrame) {
  camera->backgroundColor = Color::Gray();
  const float grey = Color32::From(Color::Gray()).ToColor().g;
  const auto grain = SwitchOn<Grain>("Grain");
  grain->intensity.Override(1);
  grain->colored.Override(false);
  const Image first = Keep(NextPicture(), "fine");
  const Image second = NextPicture();
  EXPECT_GT(CountDifferences(first, second), 160 * 100 / 2);
  const auto [fineSteps, fineSpread] = Roughness(first, grey);
  EXPECT_GT(fineSpread, 0.03f);
  const Color pixel = At(first, 40, 40);
  EXPECT_NEAR(pixel.r, pixel.b, 0.01f);

  grain->size.Override(3);
  const auto [coarseSteps, coarseSpread] = Roughness(Keep(NextPicture(), "coarse"), grey);
  EXPECT_GT(coarseSpread, 0.03f);
  // Larger grains change less from one pixel to the next.
  EXPECT_LT(coarseSteps / coarseSpread, 0.6f * fineSteps / fineSpread);

  // The luminance contribution takes grain away from what is bright: this grey keeps under half of it at 1.
  grain->lumContrib.Override(0);
  const float even = Roughness(NextPicture(), grey).second;
  grain->lumContrib.Override(1);
  EXPECT_LT(Roughness(Keep(NextPicture(), "bright-spared"), grey).second, 0.5f * even);
}

// Pixels of the square's surroundings whose channels have come apart.
int FringeAround(const Image& picture, int centerX, int centerY) {
  int count = 0;
  for (int y = centerY - 8; y <= centerY + 8; ++y) {
    for (int x = centerX - 8; x <= centerX + 8; ++x) count += Chroma(picture.At(x, y).ToColor()) > 0.2f;
  }
  return count;
}

TEST_F(FinalPassTest, ChromaticAberrationFringesGrowTowardTheEdges) {
  MakeSquare(Color::White(), {0, 0, 0}, 0.6f);
  MakeSquare(Color::White(), {-6.5f, 0, 0}, 0.6f);
  EXPECT_EQ(FringeAround(NextPicture(), 15, 50), 0);
  SwitchOn<ChromaticAberration>("ChromaticAberration")->intensity.Override(1);
  const Image picture = Keep(NextPicture());
  EXPECT_LE(FringeAround(picture, 80, 50), 2);
  EXPECT_GT(FringeAround(picture, 15, 50), 10);
  // The red copy stays put and the blue one lies farthest out.
  EXPECT_THAT(ColorAt(picture, {17.5f, 50.5f}), IsColor({1, 0, 0}, 0.3f));
  EXPECT_THAT(ColorAt(picture, {9.5f, 50.5f}), IsColor({0, 0, 1}, 0.3f));
}

// The row where a horizontal line crosses the column.
int LineRow(const Image& picture, int x) {
  for (int y = 0; y < picture.height; ++y) {
    if (picture.At(x, y).g > 128) return y;
  }
  return -1;
}

TEST_F(FinalPassTest, LensDistortionBendsStraightLines) {
  MakeShape(Mesh::Quad(), MakeMaterial(Color::Green()), {0, 3, 0})->transform().SetLocalScale({16, 0.2f, 1});
  const Image straight = NextPicture();
  EXPECT_EQ(LineRow(straight, 10), LineRow(straight, 80));

  const auto distortion = SwitchOn<LensDistortion>("LensDistortion");
  for (const float intensity : {80.0f, -80.0f}) {
    distortion->intensity.Override(intensity);
    const Image bent = Keep(NextPicture(), intensity > 0 ? "barrel" : "pincushion");
    const int bow = LineRow(bent, 80) - LineRow(bent, 2);
    // A barrel bows a line above the centre upward in the middle; a pincushion bends its ends away.
    EXPECT_GT(intensity > 0 ? bow : -bow, 3) << intensity;
  }
}

// A parameter of the final pass as a profile file sets it, and a picture that must differ from the one without it.
struct ParameterCase {
  std::string_view effect;
  std::string_view base;
  std::string_view changed;
};

class FinalPassParameterTest : public FinalPassTest, public testing::WithParamInterface<ParameterCase> {};

TEST_P(FinalPassParameterTest, EachParameterAProfileSetsChangesThePicture) {
  camera->backgroundColor = Color::Gray();
  MakeSquare(Color::White(), {-3, 1, 0}, 2);
  MakeSquare({0.9f, 0.3f, 0.2f, 1}, {3, -1, 0}, 2);
  const ParameterCase& row = GetParam();
  TestProject project;
  const auto pictureWith = [&](std::string_view file, std::string_view extra) {
    volume->sharedProfile = project.Load<PostProcessProfile>(
        file, fmt::format(R"({{"{}": {{"enabled": true, {}{}}}}})", row.effect, row.base, extra));
    return NextPicture();
  };
  const Image before = pictureWith("before.profile", "");
  const Image after = Keep(pictureWith("after.profile", fmt::format(", {}", row.changed)), "after");
  // The squares' edges move by a pixel or more.
  EXPECT_GT(CountDifferences(before, after), 25) << row.changed;
}

INSTANTIATE_TEST_SUITE_P(
    Profiles, FinalPassParameterTest,
    testing::Values(
        ParameterCase{"Vignette", R"("intensity": 0.5)", R"("color": "#FF0000")"},
        ParameterCase{"Vignette", R"("intensity": 0.5)", R"("center": [0.3, 0.6])"},
        ParameterCase{"Vignette", R"("intensity": 0.5)", R"("smoothness": 1)"},
        ParameterCase{"Vignette", R"("intensity": 0.5)", R"("roundness": 0)"},
        ParameterCase{"Vignette", R"("intensity": 0.5)", R"("rounded": true)"},
        ParameterCase{"Bloom", R"("intensity": 5, "threshold": 0.8)", R"("softKnee": 1)"},
        ParameterCase{"Bloom", R"("intensity": 5, "threshold": 0.8)", R"("clamp": 0.9)"},
        ParameterCase{"Bloom", R"("intensity": 5, "threshold": 0.8)", R"("diffusion": 3)"},
        ParameterCase{"Bloom", R"("intensity": 5, "threshold": 0.8)", R"("color": "#0000FF")"},
        ParameterCase{"Bloom", R"("intensity": 5, "threshold": 0.8)", R"("fastMode": true)"},
        ParameterCase{"ChromaticAberration", R"("intensity": 0.3)", R"("intensity": 1)"},
        ParameterCase{"LensDistortion", R"("intensity": 60)", R"("intensityX": 0)"},
        ParameterCase{"LensDistortion", R"("intensity": 60)", R"("intensityY": 0)"},
        ParameterCase{"LensDistortion", R"("intensity": 60)", R"("centerX": 0.5)"},
        ParameterCase{"LensDistortion", R"("intensity": 60)", R"("centerY": 0.5)"},
        ParameterCase{"LensDistortion", R"("intensity": 60)", R"("scale": 1.5)"},
        ParameterCase{"ColorGrading", R"("gradingMode": "LowDefinitionRange")", R"("tint": 60)"},
        ParameterCase{"ColorGrading", R"("gradingMode": "LowDefinitionRange")", R"("colorFilter": "#80FF80")"},
        ParameterCase{"ColorGrading", R"("gradingMode": "LowDefinitionRange")", R"("hueShift": 90)"},
        ParameterCase{"ColorGrading", R"("gradingMode": "LowDefinitionRange")", R"("contrast": 80)"},
        ParameterCase{"ColorGrading", R"("gradingMode": "LowDefinitionRange")", R"("mixerRedOutBlueIn": 100)"},
        ParameterCase{"ColorGrading", R"("gradingMode": "LowDefinitionRange")", R"("mixerGreenOutRedIn": 100)"},
        ParameterCase{"ColorGrading", R"("gradingMode": "LowDefinitionRange")", R"("lift": [1, 1, 1, 0.2])"},
        ParameterCase{"ColorGrading", R"("gradingMode": "LowDefinitionRange")", R"("gamma": [1, 0.5, 0.5, 0])"},
        ParameterCase{"ColorGrading", R"("gradingMode": "LowDefinitionRange")", R"("gain": [1, 1, 1, -0.4])"},
        ParameterCase{"ColorGrading", R"("gradingMode": "LowDefinitionRange")", R"("temperature": 40)"},
        ParameterCase{"ColorGrading", R"("gradingMode": "LowDefinitionRange")", R"("saturation": 60)"},
        ParameterCase{"ColorGrading", R"("gradingMode": "LowDefinitionRange")", R"("mixerRedOutRedIn": 50)"},
        ParameterCase{"ColorGrading", R"("gradingMode": "LowDefinitionRange")", R"("mixerRedOutGreenIn": 100)"},
        ParameterCase{"ColorGrading", R"("gradingMode": "LowDefinitionRange")", R"("mixerGreenOutGreenIn": 50)"},
        ParameterCase{"ColorGrading", R"("gradingMode": "LowDefinitionRange")", R"("mixerGreenOutBlueIn": 100)"},
        ParameterCase{"ColorGrading", R"("gradingMode": "LowDefinitionRange")", R"("mixerBlueOutRedIn": 100)"},
        ParameterCase{"ColorGrading", R"("gradingMode": "LowDefinitionRange")", R"("mixerBlueOutGreenIn": 100)"},
        ParameterCase{"ColorGrading", R"("gradingMode": "LowDefinitionRange")", R"("mixerBlueOutBlueIn": 50)"},
        ParameterCase{"ColorGrading", R"("gradingMode": "LowDefinitionRange")", R"("lift": [1, 0.8, 1, 0])"},
        ParameterCase{"ColorGrading", R"("gradingMode": "LowDefinitionRange")", R"("gain": [1, 1, 0.5, 0])"},
        ParameterCase{"ColorGrading", R"("gradingMode": "HighDefinitionRange")", R"("postExposure": 1)"},
        ParameterCase{"ColorGrading", R"("gradingMode": "HighDefinitionRange")", R"("tonemapper": "ACES")"},
        ParameterCase{"ColorGrading", R"("gradingMode": "HighDefinitionRange")", R"("tonemapper": "Neutral")"}));

// The mean of each line of a band across a gradient, in levels of eight bits: of each column from `from` to `to` over
// the rows `acrossFrom` to `acrossTo`, or of each row over those columns.
std::vector<double> MeansAlong(const Image& picture, bool columns, int from, int to, int acrossFrom, int acrossTo) {
  std::vector<double> means;
  for (int i = from; i < to; ++i) {
    double sum = 0;
    for (int j = acrossFrom; j < acrossTo; ++j) sum += columns ? picture.At(i, j).g : picture.At(j, i).g;
    means.push_back(sum / (acrossTo - acrossFrom));
  }
  return means;
}

// The edges of rings: steps of about a level between stretches that are nearly flat, as a gradient shows where each
// pixel is rounded to its nearest level. A steep stretch, which changes by more than a level a pixel, has none.
int Rings(const std::vector<double>& means) {
  int rings = 0;
  for (size_t i = 1; i + 2 < means.size(); ++i) {
    const double step = std::abs(means[i + 1] - means[i]);
    rings += step > 0.7 && std::abs(means[i] - means[i - 1]) < 0.35 && std::abs(means[i + 2] - means[i + 1]) < 0.35;
  }
  return rings;
}

class FinalPassGradientTest;

// A smooth dark gradient that an effect of the final pass draws, and where its lines run across it.
struct GradientCase {
  std::string_view name;
  std::function<void(FinalPassGradientTest&)> draw;
  bool columns;
  int from, to, acrossFrom, acrossTo;
  /// Whether a frame that repeats the last keeps its picture. Bloom draws its pyramid into targets that it does not
  /// clear first, so its frames are drawn again.
  bool kept;
};

class FinalPassGradientTest : public FinalPassTest, public testing::WithParamInterface<GradientCase> {
 public:
  FinalPassGradientTest() { Screen::SetResolution(320, 200); }

  using FinalPassTest::camera;
  using FinalPassTest::SwitchOn;
};

TEST_P(FinalPassGradientTest, ASmoothDarkGradientShowsNoRings) {
  const GradientCase& row = GetParam();
  row.draw(*this);
  // The first frame makes the device's objects, which the second one does not find as the first left them.
  NextPicture();
  const Image picture = Keep(NextPicture(), std::string(row.name));
  const std::vector<double> means = MeansAlong(picture, row.columns, row.from, row.to, row.acrossFrom, row.acrossTo);
  // The gradient is there, falling by some levels, and it falls without steps.
  EXPECT_GT(std::abs(means.front() - means.back()), 5);
  EXPECT_EQ(Rings(means), 0);
  // The noise holds still, so a frame that repeats this one may keep its picture.
  const int64_t kept = Graphics::stats().picturesKept;
  EXPECT_EQ(CountDifferences(NextPicture(), picture, 0), 0);
  EXPECT_EQ(Graphics::stats().picturesKept, kept + (row.kept ? 1 : 0));
}

INSTANTIATE_TEST_SUITE_P(
    Effects, FinalPassGradientTest,
    testing::Values(
        // From a grey of 20 levels in the middle to about 8 at the sides, along each row of the middle band.
        GradientCase{"Vignette",
                     [](FinalPassGradientTest& test) {
                       test.camera->backgroundColor = {0.08f, 0.08f, 0.08f, 1};
                       const auto vignette = test.SwitchOn<Vignette>("Vignette");
                       vignette->intensity.Override(1);
                       vignette->smoothness.Override(1);
                       vignette->roundness.Override(0);
                     },
                     true, 224, 320, 60, 140, true},
        // The glow of a bar of light across the screen, fading over the black above it.
        GradientCase{"Bloom",
                     [](FinalPassGradientTest& test) {
                       MakeShape(Mesh::Quad(), MakeMaterial(Color::White()), {0, 0, 0})
                           ->transform()
                           .SetLocalScale({40, 0.5f, 1});
                       const auto bloom = test.SwitchOn<Bloom>("Bloom");
                       bloom->intensity.Override(0.5f);
                       bloom->threshold.Override(0.5f);
                       bloom->diffusion.Override(10);
                     },
                     false, 110, 200, 60, 260, false}),
    [](const testing::TestParamInfo<GradientCase>& info) { return std::string(info.param.name); });

// Pixels of the picture's middle, which the vignette leaves as they are, that differ from the one in the centre.
int SpeckledInTheMiddle(const Image& picture) {
  int count = 0;
  for (int y = 40; y < 60; ++y) {
    for (int x = 60; x < 100; ++x) count += picture.At(x, y) != picture.At(80, 50);
  }
  return count;
}

TEST_F(FinalPassTest, ItDithersOnlyWhereTheTargetKeepsEightBits) {
  camera->backgroundColor = {0.3f, 0.3f, 0.3f, 1};
  SwitchOn<Vignette>("Vignette")->intensity.Override(0.3f);
  EXPECT_GT(SpeckledInTheMiddle(NextPicture()), 40);
  // A target of half floats keeps eight bits only on a device that cannot draw them, and is dithered only there.
  camera->targetTexture = New<RenderTexture>(160, 100, 24, RenderTextureFormat::ARGBHalf);
  NextPicture();
  const int speckled = SpeckledInTheMiddle(camera->targetTexture->ReadPixels());
  if (GraphicsDevice::canDrawHalfFloats()) {
    EXPECT_EQ(speckled, 0);
  } else {
    EXPECT_GT(speckled, 40);
  }
}

TEST_F(FinalPassTest, ANeutralGradingAddsNoPassAndBakesNoTable) {
  camera->backgroundColor = {0.3f, 0.5f, 0.7f, 1};
  MakeSquare({0.9f, 0.2f, 0.1f, 1});
  const int plain = DrawCallsOfAFrame();
  const Image without = NextPicture();
  const int64_t baked = ColorGradingRenderer::bakes();
  const auto grading = SwitchOn<ColorGrading>("ColorGrading");
  for (const GradingMode mode : {GradingMode::LowDefinitionRange, GradingMode::HighDefinitionRange}) {
    grading->gradingMode.Override(mode);
    EXPECT_EQ(DrawCallsOfAFrame(), plain) << static_cast<int>(mode);
    EXPECT_EQ(CountDifferences(NextPicture(), without, 0), 0) << static_cast<int>(mode);
  }
  // Neutral too: a wheel whose colour and brightness add up to its default, and a tonemapper in low definition, where
  // it does not act.
  grading->gamma.Override({0.75f, 0.75f, 0.75f, 0.25f});
  grading->gradingMode.Override(GradingMode::LowDefinitionRange);
  grading->tonemapper.Override(Tonemapper::ACES);
  EXPECT_EQ(DrawCallsOfAFrame(), plain);
  grading->gamma.Override({1, 1, 1, 0});
  grading->gradingMode.Override(GradingMode::HighDefinitionRange);
  grading->tonemapper.Override(Tonemapper::None);
  // Beside another effect of the final pass it changes nothing of that effect's picture either.
  const auto vignette = SwitchOn<Vignette>("Vignette");
  vignette->intensity.Override(0.5f);
  const Image withGrading = NextPicture();
  grading->enabled.Override(false);
  EXPECT_EQ(CountDifferences(NextPicture(), withGrading, 0), 0);
  EXPECT_EQ(ColorGradingRenderer::bakes(), baked);

  // A tonemapper, or any value moved off its neutral one, grades again.
  grading->enabled.Override(true);
  vignette->enabled.Override(false);
  grading->tonemapper.Override(Tonemapper::ACES);
  EXPECT_EQ(DrawCallsOfAFrame(), plain + 1);
  grading->tonemapper.Override(Tonemapper::None);
  grading->lift.Override({1, 1, 1, 0.05f});
  EXPECT_EQ(DrawCallsOfAFrame(), plain + 1);
  EXPECT_EQ(ColorGradingRenderer::bakes(), baked + 2);
}

TEST_F(FinalPassTest, IntoHalfFloatsANeutralGradingStillKeepsTheLightWithinWhite) {
  NextPicture();
  // Light beyond white, which a target of half floats holds, as a model camera's does, where the device draws them.
  camera->targetTexture = New<RenderTexture>(160, 100, 24, RenderTextureFormat::ARGBHalf);
  MakeSquare({2, 1.6f, 0.8f, 1}, {}, 4);
  const Ref<Material> quarter = MakeMaterialFromSource(
      "@shader Quarter\n@property _MainTex texture white\n@fragment\n"
      "void main() { fragColor = texture(_MainTex, vUV) * 0.25; }");
  const auto seen = [&] {
    NextPicture();
    const ScopedTarget shown(160, 100, 0, RenderTextureFormat::ARGB32);
    Graphics::Blit(camera->targetTexture, shown, quarter);
    return At(shown->ReadPixels(), 80, 50);
  };
  const Color beyondWhite = seen();
  if (GraphicsDevice::canDrawHalfFloats()) {
    ASSERT_THAT(beyondWhite, IsColor({0.5f, 0.4f, 0.2f, 0.25f}, 0.01f));
  } else {
    ASSERT_THAT(beyondWhite, IsColor({0.25f, 0.25f, 0.2f, 0.25f}, 0.01f));
  }
  const int64_t baked = ColorGradingRenderer::bakes();
  const auto grading = SwitchOn<ColorGrading>("ColorGrading");
  for (const GradingMode mode : {GradingMode::LowDefinitionRange, GradingMode::HighDefinitionRange}) {
    grading->gradingMode.Override(mode);
    EXPECT_THAT(seen(), IsColor({0.25f, 0.25f, 0.2f, 0.25f}, 0.01f)) << static_cast<int>(mode);
  }
  EXPECT_EQ(ColorGradingRenderer::bakes(), baked);
}

TEST_F(FinalPassTest, BesideBloomANeutralGradingStillKeepsTheLightWithinWhiteBeforeTheVignette) {
  MakeSquare(Color::White(), {-6, 3, 0}, 2);
  const auto bloom = SwitchOn<Bloom>("Bloom");
  bloom->intensity.Override(4);
  bloom->threshold.Override(0.5f);
  SwitchOn<Vignette>("Vignette")->intensity.Override(0.7f);
  const Image ungraded = NextPicture();
  const auto grading = SwitchOn<ColorGrading>("ColorGrading");
  const Image neutral = Keep(NextPicture(), "neutral");
  // As a table of a grading that changes next to nothing grades it.
  grading->contrast.Override(0.01f);
  EXPECT_EQ(CountDifferences(neutral, NextPicture(), 0.025f), 0);
  EXPECT_GT(CountDifferences(neutral, ungraded), 50);
}

TEST_F(FinalPassTest, AllEffectsTogetherDrawOnePassAfterBloomsPyramid) {
  camera->backgroundColor = Color::Gray();
  MakeSquare(Color::White(), {-3, 1, 0}, 2);
  MakeSquare({0.9f, 0.3f, 0.2f, 1}, {3, -1, 0}, 2);
  const int plain = DrawCallsOfAFrame();
  SwitchOn<ColorGrading>("ColorGrading")->saturation.Override(30);
  SwitchOn<Vignette>("Vignette")->intensity.Override(0.4f);
  SwitchOn<Grain>("Grain")->intensity.Override(0.3f);
  SwitchOn<ChromaticAberration>("ChromaticAberration")->intensity.Override(0.5f);
  SwitchOn<LensDistortion>("LensDistortion")->intensity.Override(30);
  EXPECT_EQ(DrawCallsOfAFrame(), plain + 1);
  const auto bloom = SwitchOn<Bloom>("Bloom");
  bloom->intensity.Override(2);
  bloom->threshold.Override(0.8f);
  EXPECT_GT(DrawCallsOfAFrame(), plain + 3);
  Keep(NextPicture(), "all");
  EXPECT_EQ(RenderTexture::temporariesInUse(), 0);
}

}  // namespace
}  // namespace kelt::test
