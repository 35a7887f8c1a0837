/*
 * Checks the antialiasing modes of the post-processing layer by measuring pictures of a tilted
 * white square. A picture without antialiasing serves as the reference, and the smoothed ones are
 * compared with it by their number of grey pixels, total light, centre of light and distance from
 * the square's true coverage. The measuring functions assume a screen of ten pixels to a unit
 * centred on pixel (80, 50), and a square of the size that MakeTiltedSquare gives it. Settings
 * made on the layer stay in force for the pictures that follow within a test.
 */
#include <algorithm>
#include <cmath>
#include <functional>

#include <fmt/core.h>

#include "platform/gfx/post/post_process_layer.h"
#include "platform/gfx/textures/render_texture.h"
#include "platform/world/frame_loop.h"
#include "support/drawing_test.h"

namespace kelt::test {
namespace {

using Mode = PostProcessAntialiasing;
using Quality = SubpixelMorphologicalAntialiasing::Quality;

class PostAntialiasingTest : public DrawingTest {
 protected:
  /// A white square over black, turned so that its sides are staircases.
  static void MakeTiltedSquare(float degrees) {
    MakeSquare(Color::White(), {}, 2 * kHalfSide)->transform().SetEulerAngles({0, 0, degrees});
  }

  // In units, so the square is 60 pixels wide. CoverageError computes the ideal shape from the
  // same constant, so drawing and measure change together.
  static constexpr float kHalfSide = 3;

  Image PictureIn(Mode mode, const std::string& label) {
    layer->antialiasingMode = mode;
    return Keep(NextPicture(), label);
  }

  /// Neither black nor white.
  static int Shaded(const Image& picture) {
    // The picture without antialiasing has to give 0 here, since its pixels are either fully
    // covered or empty.
    return picture.width * picture.height - CountPixels(picture, Color::Black()) - CountPixels(picture, Color::White());
  }

  /// How far the picture's shades are from the share of each pixel that the tilted square truly covers, summed.
  static float CoverageError(const Image& picture, float degrees) {
    constexpr int kSamples = 8;
    const float turn = degrees * kDegToRad;
    float error = 0;
    for (int y = 0; y < picture.height; ++y) {
      for (int x = 0; x < picture.width; ++x) {
        int inside = 0;
        // One index walks an 8 by 8 grid: the remainder picks the column and the quotient the row.
        // The added 0.5 puts each sample in the middle of its cell, so that none lies on the
        // pixel's border.
        for (int i = 0; i < kSamples * kSamples; ++i) {
          // Ten pixels to a unit, with the square's centre in the middle of the screen.
          const float u = (static_cast<float>(x) + (static_cast<float>(i % kSamples) + 0.5f) / kSamples - 80) / 10;
          const float v = (static_cast<float>(y) + (static_cast<float>(i / kSamples) + 0.5f) / kSamples - 50) / 10;
          // Turns the sample back by the square's angle, into axes that run along its sides. There
          // the test for being inside is a plain comparison with half a side.
          const float along = u * std::cos(turn) + v * std::sin(turn);
          const float across = v * std::cos(turn) - u * std::sin(turn);
          inside += std::abs(along) <= kHalfSide && std::abs(across) <= kHalfSide;
        }
        // Green stands for the shade, as the scene is black and white. A pixel with 32 of its 64
        // samples inside should show 0.5, so a hard white or black one adds 0.5 to the error.
        error += std::abs(ColorAt(picture, {x + 0.5f, y + 0.5f}).g - static_cast<float>(inside) / kSamples / kSamples);
      }
    }
    return error;
  }

  /// Where the picture's light is centred, in pixels.
  static Vector2 Centre(const Image& picture) {
    Vector2 sum;
    float weight = 0;
    for (int y = 0; y < picture.height; ++y) {
      for (int x = 0; x < picture.width; ++x) {
        // Positions are pixel indices, not pixel centres, so the result is half a pixel low on
        // both axes. That cancels out when two centres are compared. The picture must hold some
        // light, because the sum is divided by its weight.
        const float g = ColorAt(picture, {x + 0.5f, y + 0.5f}).g;
        sum = sum + Vector2{static_cast<float>(x), static_cast<float>(y)} * g;
        weight += g;
      }
    }
    return sum * (1 / weight);
  }

  // The unit is one fully white pixel: the square of 60 by 60 pixels gives about 3600, and a
  // tolerance of 2% about 72.
  static float Brightness(const Image& picture) {
    float sum = 0;
    for (int y = 0; y < picture.height; ++y) {
      for (int x = 0; x < picture.width; ++x) sum += ColorAt(picture, {x + 0.5f, y + 0.5f}).g;
    }
    return sum;
  }

  // Added to the camera that the base fixture has set up, since base classes are constructed
  // before members.
  Ref<PostProcessLayer> layer = camera->owner().AddComponent<PostProcessLayer>();
};

// The name labels both the picture and any failure message. The tests call configure on the layer
// before PictureIn sets the mode and draws.
struct Case {
  const char* name;
  Mode mode;
  std::function<void(PostProcessLayer&)> configure;
};

const Case kCases[] = {
    {"fast approximate", Mode::FastApproximate, [](PostProcessLayer&) {}},
    {"fast approximate, fast mode", Mode::FastApproximate,
     [](PostProcessLayer& layer) { layer.fastApproximateAntialiasing.fastMode = true; }},
    {"subpixel morphological, low", Mode::SubpixelMorphological,
     [](PostProcessLayer& layer) { layer.subpixelMorphologicalAntialiasing.quality = Quality::Low; }},
    {"subpixel morphological, high", Mode::SubpixelMorphological, [](PostProcessLayer&) {}},
};

TEST_F(PostAntialiasingTest, EachModeShadesTheStepsOfAnEdgeAndKeepsTheAreaItCovers) {
  MakeTiltedSquare(20);
  const Image hard = PictureIn(Mode::None, "none");
  // Any grey in the reference would make the comparisons below meaningless, so the test stops
  // here.
  ASSERT_EQ(Shaded(hard), 0);
  for (const Case& c : kCases) {
    c.configure(*layer);
    const Image soft = PictureIn(c.mode, c.name);
    // The square's outline is some 240 pixels long, and a pixel of each step at least is shaded.
    EXPECT_GT(Shaded(soft), 120) << c.name;
    // Smoothing may move light across an edge but must not add or remove much of it, as a plain
    // blur of the wrong weight would.
    EXPECT_NEAR(Brightness(soft), Brightness(hard), 0.02f * Brightness(hard)) << c.name;
    EXPECT_LT(CoverageError(soft, 20), 0.5f * CoverageError(hard, 20)) << c.name;
    // The square's middle, a point inside it about 6 pixels from the nearest side, and the empty
    // background: away from edges the colour must not change.
    for (const Vector3 point : {Vector3{}, Vector3{2.5f, 0, 0}, Vector3{-7, 4, 0}}) {
      EXPECT_THAT(ColorAtPoint(soft, camera, point), IsColor(ColorAtPoint(hard, camera, point))) << c.name;
    }
    EXPECT_EQ(RenderTexture::temporariesInUse(), 0) << c.name;
  }
}

TEST_F(PostAntialiasingTest, FlatColourAndGentleShadingPassUnchanged) {
  MakeSquare({0.5f, 0.5f, 0.5f}, {}, 30);
  // This square differs from the one behind it by 0.02 in red alone, a step too faint to be
  // treated as an edge.
  MakeSquare({0.52f, 0.5f, 0.5f}, {3, 0, 0}, 4);
  const Image plain = PictureIn(Mode::None, "none");
  for (const Case& c : kCases) {
    c.configure(*layer);
    EXPECT_EQ(CountDifferences(PictureIn(c.mode, c.name), plain, 0.001f), 0) << c.name;
  }
}

TEST_F(PostAntialiasingTest, TheFastApproximateModeBlendsAlphaUnlessToldToKeepIt) {
  MakeTiltedSquare(20);
  // With a transparent background the square's outline is an edge in alpha too, which is what the
  // mode either blends or keeps.
  camera->backgroundColor = Color::Clear();
  camera->targetTexture = New<RenderTexture>(160, 100);
  layer->antialiasingMode = Mode::FastApproximate;
  const auto partlyOpaque = [&] {
    // The camera now draws into the texture, so the picture is read from there after a frame. Each
    // call draws afresh and thus sees the settings made since the last one.
    FrameLoop::Step();
    const Image picture = camera->targetTexture->ReadPixels();
    return std::ranges::count_if(picture.pixels, [](Color32 pixel) { return pixel.a != 0 && pixel.a != 255; });
  };
  EXPECT_GT(partlyOpaque(), 120);
  layer->fastApproximateAntialiasing.keepAlpha = true;
  EXPECT_EQ(partlyOpaque(), 0);
}

TEST_F(PostAntialiasingTest, ACopiedLayerKeepsTheSettingsAndDrawsWithLookupsOfItsOwn) {
  MakeTiltedSquare(20);
  layer->antialiasingMode = Mode::SubpixelMorphological;
  layer->subpixelMorphologicalAntialiasing.quality = Quality::Low;
  layer->fastApproximateAntialiasing.keepAlpha = true;
  const Image original = NextPicture();
  const Ref<SceneObject> copy = Instantiate(Ref(&camera->owner()));
  // With the first camera gone, the next picture can only come from the copy, and the copy cannot
  // lean on anything that went with the original layer. The fixture's camera and layer are not to
  // be used after this.
  DestroyImmediate(&camera->owner());
  const Ref<PostProcessLayer> copied = copy->GetComponent<PostProcessLayer>();
  EXPECT_EQ(copied->subpixelMorphologicalAntialiasing.quality, Quality::Low);
  EXPECT_TRUE(copied->fastApproximateAntialiasing.keepAlpha);
  EXPECT_EQ(CountDifferences(NextPicture(), original), 0);
}

TEST_F(PostAntialiasingTest, AHigherQualityFollowsAShallowEdgeFurther) {
  MakeTiltedSquare(3);
  layer->subpixelMorphologicalAntialiasing.quality = Quality::Low;
  const Image low = PictureIn(Mode::SubpixelMorphological, "low");
  layer->subpixelMorphologicalAntialiasing.quality = Quality::High;
  const Image high = PictureIn(Mode::SubpixelMorphological, "high");
  // Its steps are some twenty pixels long, more than the low quality follows.
  EXPECT_LT(CoverageError(high, 3), 0.85f * CoverageError(low, 3));
  EXPECT_LT(CoverageError(low, 3), 0.7f * CoverageError(PictureIn(Mode::None, "none"), 3));
}

TEST_F(PostAntialiasingTest, TheTemporalModeCoversAStillEdgeAsWellAsTheSubpixelModeWithinSixteenFrames) {
  MakeTiltedSquare(12);
  const Image hard = PictureIn(Mode::None, "none");
  const float morphological = CoverageError(PictureIn(Mode::SubpixelMorphological, "subpixel morphological"), 12);
  layer->antialiasingMode = Mode::Temporal;
  Image picture;
  // Each frame adds to the history of those before it, so only the last picture is judged.
  for (int frame = 0; frame < 16; ++frame) picture = NextPicture();
  const float temporal = CoverageError(Keep(picture, "temporal, 16 frames"), 12);
  // Puts both figures into the test report, so that the margin can be read even when the test
  // passes.
  RecordProperty("coverageError",
                 fmt::format("temporal {:.1f}, subpixel morphological {:.1f}", temporal, morphological));
  EXPECT_LE(temporal, morphological);
  // It stays there while the jitter goes on, and loses none of the square's light.
  for (int frame = 0; frame < 104; ++frame) picture = NextPicture();
  EXPECT_LE(CoverageError(Keep(picture, "temporal, 120 frames"), 12), morphological);
  EXPECT_NEAR(Brightness(picture), Brightness(hard), 0.02f * Brightness(hard));
}

TEST_F(PostAntialiasingTest, TheTemporalModeDrawsEachFrameWhereThePixelsAreWhateverItsJitter) {
  MakeTiltedSquare(12);
  const Vector2 still = Centre(PictureIn(Mode::None, "none"));
  layer->antialiasingMode = Mode::Temporal;
  // Without a history, each frame shows its own jitter alone, up to half a pixel each way. What is left of that is the
  // difference between one frame's samples and the next.
  float farthest = 0;
  for (int frame = 0; frame < 16; ++frame) {
    // Dropping the history before every frame keeps the average of earlier frames from hiding a
    // shift.
    layer->ResetHistory();
    const Vector2 centre = Centre(NextPicture());
    farthest = std::max({farthest, std::abs(centre.x - still.x), std::abs(centre.y - still.y)});
  }
  // An uncorrected jitter could move the centre by up to half a pixel; a quarter of that is
  // allowed.
  EXPECT_LT(farthest, 0.125f);
}

}  // namespace
}  // namespace kelt::test
