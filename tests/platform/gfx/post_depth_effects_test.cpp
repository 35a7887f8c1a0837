#include <functional>

#include "platform/gfx/lighting/light.h"
#include "platform/gfx/lighting/render_settings.h"
#include "platform/gfx/meshes/mesh.h"
#include "platform/gfx/post/builtin_effects.h"
#include "platform/gfx/post/post_process_layer.h"
#include "platform/gfx/post/post_process_volume.h"
#include "platform/gfx/textures/render_texture.h"
#include "support/drawing_test.h"

namespace kelt::test {
namespace {

// A camera above a white floor, looking down at it from the side.
class PostDepthEffectsTest : public DrawingTest {
 protected:
  PostDepthEffectsTest() {
    camera->orthographic = false;
    camera->farClipPlane = 60;
    camera->transform().SetPosition({0, 3, -6});
    camera->transform().LookAt({0, 0.5f, 0});
    layer->volumeLayer = 1;
    layer->volumeTrigger = &camera->transform();
    floor->transform().SetEulerAngles({90, 0, 0});
  }

  /// Settings that a global volume enables.
  template <class Settings>
  Ref<Settings> AddEffect(std::string_view name) {
    volume = SceneObject::Create("Volume")->AddComponent<PostProcessVolume>();
    volume->isGlobal = true;
    volume->sharedProfile = New<PostProcessProfile>();
    return volume->sharedProfile->AddSettings(name).As<Settings>();
  }

  Color At(const Image& picture, Vector3 point) const { return ColorAtPoint(picture, camera, point); }

  Ref<PostProcessLayer> layer = camera->owner().AddComponent<PostProcessLayer>();
  Ref<MeshRenderer> floor = MakeShape(Mesh::Quad(), MakeMaterial(Color::White()), {}, 40);
  Ref<PostProcessVolume> volume;
};

// A white box on the floor: the crease is along the foot of its face.
class AmbientOcclusionTest : public PostDepthEffectsTest {
 protected:
  /// How much darker than the plain picture the crease and the open floor are, in red.
  std::pair<float, float> Darkening(const Image& picture, const Image& plain) const {
    return {At(plain, kCrease).r - At(picture, kCrease).r, At(plain, kFloor).r - At(picture, kFloor).r};
  }

  Ref<AmbientOcclusion> AddOcclusion(float intensity) {
    const auto occlusion = AddEffect<AmbientOcclusion>("AmbientOcclusion");
    occlusion->intensity.Override(intensity);
    occlusion->radius.Override(0.5f);
    occlusion->ambientOnly.Override(false);
    return occlusion;
  }

  static constexpr Vector3 kCrease = {0, 0, -1.08f}, kFloor = {2.5f, 0, -2.5f};
  Ref<MeshRenderer> box = MakeShape(Mesh::Cube(), MakeMaterial(Color::White()), {0, 1, 0}, 2);
};

TEST_F(AmbientOcclusionTest, DarkensACreaseTowardsItsColourAndLeavesTheOpenFloor) {
  const Image plain = Keep(NextPicture(), "plain");
  const int plainDraws = DrawCallsOfAFrame();
  const auto occlusion = AddOcclusion(0);
  EXPECT_EQ(DrawCallsOfAFrame(), plainDraws);

  occlusion->intensity.Override(1);
  for (const AmbientOcclusionQuality quality : {AmbientOcclusionQuality::Lowest, AmbientOcclusionQuality::Ultra}) {
    occlusion->quality.Override(quality);
    const auto [crease, open] = Darkening(Keep(NextPicture(), fmt::format("quality{}", int(quality))), plain);
    EXPECT_GT(crease, 0.3f) << int(quality);
    EXPECT_NEAR(open, 0, 0.03f) << int(quality);
  }
  EXPECT_EQ(RenderTexture::temporariesInUse(), 0);

  occlusion->color.Override(Color::Red());
  const Color tinted = At(NextPicture(), kCrease);
  EXPECT_NEAR(tinted.r, At(plain, kCrease).r, 0.03f);
  EXPECT_LT(tinted.g, At(plain, kCrease).g - 0.3f);
}

TEST_F(AmbientOcclusionTest, AWiderRadiusDarkensFartherFromTheCrease) {
  const Image plain = NextPicture();
  const auto occlusion = AddOcclusion(1);
  constexpr Vector3 kAside = {0, 0, -1.4f};
  const auto darkeningAside = [&](float radius) {
    occlusion->radius.Override(radius);
    return At(plain, kAside).r - At(Keep(NextPicture(), fmt::format("radius{}", radius)), kAside).r;
  };
  const float narrow = darkeningAside(0.1f);
  const float wide = darkeningAside(1);
  EXPECT_LT(narrow, 0.03f);
  EXPECT_GT(wide, narrow + 0.1f);
}

TEST_F(AmbientOcclusionTest, AVolumeAtHalfWeightGivesAboutHalfTheDarkening) {
  const Image plain = NextPicture();
  // The radius and the switch come from a volume of their own, so that only the intensity blends.
  AddOcclusion(0)->intensity.overrideState = false;
  AddEffect<AmbientOcclusion>("AmbientOcclusion")->intensity.Override(0.5f);
  const float full = Darkening(NextPicture(), plain).first;
  volume->weight = 0.5f;
  const float half = Darkening(NextPicture(), plain).first;
  ASSERT_GT(full, 0.2f);
  EXPECT_NEAR(half / full, 0.5f, 0.1f);
}

TEST_F(AmbientOcclusionTest, LeavesTheDirectLightLessDarkenedWhenAmbientOnly) {
  RenderSettings::ambientLight = Color(0.3f, 0.3f, 0.3f);
  SceneObject::Create("Sun")->AddComponent<Light>()->transform().SetEulerAngles({90, 0, 0});
  for (const Ref<MeshRenderer>& shape : {floor, box})
    shape->SetSharedMaterial(MakeMaterial(Color::White(), Shader::kLit));
  const Image plain = Keep(NextPicture(), "plain");
  const auto occlusion = AddOcclusion(1);
  const float everything = Darkening(NextPicture(), plain).first;
  occlusion->ambientOnly.Override(true);
  const float ambient = Darkening(Keep(NextPicture(), "ambientOnly"), plain).first;
  ASSERT_GT(everything, 0.2f);
  // The floor faces the light, which gives it 1 of its 1.3.
  EXPECT_NEAR(ambient / everything, 0.3f / 1.3f, 0.08f);
}

// A white box floating above a dark floor.
class ScreenSpaceReflectionsTest : public PostDepthEffectsTest {
 protected:
  ScreenSpaceReflectionsTest() { floor->SetSharedMaterial(MakeMaterial(Color(0.2f, 0.2f, 0.2f))); }

  /// Where the floor mirrors the middle of the box, at this height, to the camera.
  static Vector3 Mirror(float height) { return {0, 0, -6 + 8 * 3 / (3 + height)}; }

  /// How much brighter the floor is there than in the plain picture.
  float Gain(float height, const std::string& label) {
    box->transform().SetPosition({0, height, 2});
    layer->SetEnabled(false);
    const Image plain = NextPicture();
    layer->SetEnabled(true);
    return At(Keep(NextPicture(), label), Mirror(height)).r - At(plain, Mirror(height)).r;
  }

  Ref<MeshRenderer> box = MakeShape(Mesh::Cube(), MakeMaterial(Color::White()), {0, 1.5f, 2}, 1);
};

TEST_F(ScreenSpaceReflectionsTest, ABrightObjectIsReflectedInTheFloorAndTheSkyIsNot) {
  camera->backgroundColor = Color(0.8f, 0.9f, 1);
  const Image plain = Keep(NextPicture(), "plain");
  const auto reflections = AddEffect<ScreenSpaceReflections>("ScreenSpaceReflections");
  const Image reflected = Keep(NextPicture(), "reflected");
  EXPECT_GT(At(reflected, Mirror(1.5f)).r, At(plain, Mirror(1.5f)).r + 0.12f);
  // Nothing else changes: not beside the box, nor far off, where rays skim the floor and run on past the far plane.
  EXPECT_THAT(At(reflected, {3, 0, -0.67f}), IsColor(At(plain, {3, 0, -0.67f})));
  // The box's reflection covers some 130 pixels; the sky, had it been reflected, another 300 along the horizon.
  EXPECT_LT(CountDifferences(plain, reflected), 200);
  EXPECT_EQ(RenderTexture::temporariesInUse(), 0);

  reflections->preset.Override(ScreenSpaceReflectionPreset::Custom);
  reflections->maximumIterationCount.Override(64);
  EXPECT_GT(Gain(1.5f, "custom"), 0.12f);
  reflections->maximumDistance.Override(2);
  EXPECT_NEAR(Gain(1.5f, "short"), 0, 0.02f);
}

TEST_F(ScreenSpaceReflectionsTest, WhatNearsTheScreensEdgeFadesOut) {
  const auto reflections = AddEffect<ScreenSpaceReflections>("ScreenSpaceReflections");
  reflections->vignette.Override(1);
  const float middle = Gain(1.5f, "middle");
  const float top = Gain(3.4f, "top");
  EXPECT_GT(middle, 0.12f);
  EXPECT_LT(top, middle * 0.6f);
}

TEST_F(ScreenSpaceReflectionsTest, EachOfItsParametersChangesTheReflection) {
  const auto reflections = AddEffect<ScreenSpaceReflections>("ScreenSpaceReflections");
  // The ray to the box's middle is some 3 units long.
  const auto setUp = [&] {
    reflections->ResetParameters();
    reflections->enabled.Override(true);
    reflections->preset.Override(ScreenSpaceReflectionPreset::Custom);
    reflections->maximumIterationCount.Override(64);
    reflections->maximumDistance.Override(5);
  };
  setUp();
  const Image before = NextPicture();
  const std::vector<std::pair<std::string_view, std::function<void()>>> changes = {
      {"resolution", [&] { reflections->resolution.Override(ScreenSpaceReflectionResolution::FullSize); }},
      {"thickness", [&] { reflections->thickness.Override(0.01f); }},
      {"distanceFade", [&] { reflections->distanceFade.Override(1); }},
      {"maximumIterationCount", [&] { reflections->maximumIterationCount.Override(4); }},
      {"preset", [&] { reflections->preset.Override(ScreenSpaceReflectionPreset::Ultra); }},
  };
  for (const auto& [name, change] : changes) {
    change();
    EXPECT_GT(CountDifferences(before, Keep(NextPicture(), std::string(name))), 10) << name;
    setUp();
  }
}

// A white wall 12 units square across a black floor, 6 units beyond its middle, with the reflections on.
class WallReflectionTest : public ScreenSpaceReflectionsTest {
 protected:
  WallReflectionTest() {
    Screen::SetResolution(320, 200);
    box->owner().SetActive(false);
    floor->SetSharedMaterial(MakeMaterial(Color::Black()));
    MakeShape(Mesh::Quad(), MakeMaterial(Color::White()), {0, 6, 6}, 12);
    reflections = AddEffect<ScreenSpaceReflections>("ScreenSpaceReflections");
  }

  /// The mean, over the pixels between two points of the world, of the variance of the picture's values in each
  /// window of 3 by 3 pixels around them.
  double LocalVariance(const Image& picture, Vector3 from, Vector3 to) const {
    const Vector3 a = camera->WorldToScreenPoint(from), b = camera->WorldToScreenPoint(to);
    double sum = 0;
    int count = 0;
    for (int y = int(std::min(a.y, b.y)); y < int(std::max(a.y, b.y)); ++y) {
      for (int x = int(std::min(a.x, b.x)); x < int(std::max(a.x, b.x)); ++x) {
        double mean = 0, square = 0;
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            const double value = ColorAt(picture, {x + dx + 0.5f, y + dy + 0.5f}).g;
            mean += value / 9;
            square += value * value / 9;
          }
        }
        sum += square - mean * mean;
        ++count;
      }
    }
    return sum / std::max(count, 1);
  }

  Ref<ScreenSpaceReflections> reflections;
};

TEST_F(WallReflectionTest, TheReflectionOfAPlainWallIsAsEvenAsTheWall) {
  // Low, so that the rays to the wall are long on screen and cross it between two of their steps.
  camera->transform().SetPosition({0, 1.5f, -6});
  camera->transform().LookAt({0, 1, 0});
  for (const auto preset : {ScreenSpaceReflectionPreset::Medium, ScreenSpaceReflectionPreset::Higher}) {
    reflections->preset.Override(preset);
    const Image picture = Keep(NextPicture(), fmt::format("preset{}", int(preset)));
    const double wall = LocalVariance(picture, {-2.5f, 0.3f, 6}, {2.5f, 5, 6});
    const double mirrored = LocalVariance(picture, {-2.5f, -0.3f, 6}, {2.5f, -5, 6});
    ASSERT_GT(At(picture, {0, -2, 6}).g, 0.2f) << int(preset);
    // What is left is the smooth change of the reflectance over the floor, in steps of the picture's 256 values.
    EXPECT_LT(mirrored, wall + std::pow(2.0 / 255, 2)) << int(preset);
  }
}

TEST_F(WallReflectionTest, SurfacesReflectByTheFresnelTerm) {
  // Wide enough to see the floor a unit ahead of the camera's foot, and the wall that it reflects.
  camera->fieldOfView = 110;
  camera->transform().SetPosition({0, 1, -5});
  camera->transform().LookAt({0, 1, 0});
  reflections->vignette.Override(0);
  reflections->distanceFade.Override(0);
  const Image picture = Keep(NextPicture());
  // Over black, the light of the floor's pixel is the share of the white wall that it reflects.
  const auto reflectance = [&](float ahead) { return std::pow(At(picture, {0, 0, -5 + ahead}).g, 2.0f); };
  const auto fresnel = [](float ahead) { return 0.04f + 0.96f * std::pow(1 - 1 / std::hypot(1.0f, ahead), 5.0f); };
  // 45 degrees from the normal, which is as good as head on, and 80 degrees.
  EXPECT_NEAR(reflectance(1), fresnel(1), 0.015f);
  EXPECT_NEAR(reflectance(6), fresnel(6), 0.05f);
  EXPECT_GT(reflectance(6), 0.35f);
}

// Two walls of fine black and white stripes, one at the focus and one far behind it, seen head on.
class DepthOfFieldTest : public PostDepthEffectsTest {
 protected:
  DepthOfFieldTest() {
    Screen::SetResolution(320, 200);
    floor->owner().SetActive(false);
    camera->transform().SetPosition({0, 0, -10});
    camera->transform().LookAt({0, 0, 0});
  }

  /// The difference between the brightest and the darkest pixel around a point.
  float Contrast(const Image& picture, Vector3 point) const {
    const Vector2 centre = camera->WorldToScreenPoint(point).xy();
    float lowest = 1, highest = 0;
    for (int dx = -4; dx <= 4; ++dx) {
      for (int dy = -4; dy <= 4; ++dy) {
        const float red = ColorAt(picture, centre + Vector2(float(dx), float(dy))).r;
        lowest = std::min(lowest, red);
        highest = std::max(highest, red);
      }
    }
    return highest - lowest;
  }

  static constexpr Vector3 kNear = {-1.2f, 0, 0}, kFar = {12, 0, 30};
  // Stripes two pixels wide, at any distance.
  static constexpr std::string_view kStripes = R"(@shader Stripes
    @fragment
    void main() { fragColor = vec4(vec3(step(0.5, fract(gl_FragCoord.x * 0.25))), 1.0); })";
  Ref<MeshRenderer> near = MakeShape(Mesh::Quad(), MakeMaterialFromSource(kStripes), kNear, 2);
  Ref<MeshRenderer> far = MakeShape(Mesh::Quad(), MakeMaterialFromSource(kStripes), kFar, 30);
};

TEST_F(DepthOfFieldTest, BlursWhatIsFarAndKeepsWhatIsInFocusSharp) {
  const Image plain = Keep(NextPicture(), "plain");
  ASSERT_GT(Contrast(plain, kNear), 0.9f);
  ASSERT_GT(Contrast(plain, kFar), 0.9f);
  const auto depth = AddEffect<DepthOfField>("DepthOfField");
  depth->focusDistance.Override(10);
  depth->aperture.Override(1.4f);
  depth->focalLength.Override(200);
  for (const KernelSize size : {KernelSize::Small, KernelSize::VeryLarge}) {
    depth->kernelSize.Override(size);
    const Image blurred = Keep(NextPicture(), fmt::format("kernel{}", int(size)));
    EXPECT_GT(Contrast(blurred, kNear), 0.9f) << int(size);
    EXPECT_LT(Contrast(blurred, kFar), 0.3f) << int(size);
  }
  EXPECT_EQ(RenderTexture::temporariesInUse(), 0);

  // Focused on the far wall: now the near one blurs.
  depth->focusDistance.Override(40);
  const Image refocused = Keep(NextPicture(), "refocused");
  EXPECT_LT(Contrast(refocused, kNear), 0.5f);
  EXPECT_GT(Contrast(refocused, kFar), 0.6f);
}

}  // namespace
}  // namespace kelt::test
