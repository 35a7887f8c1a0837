#include <algorithm>
#include <cmath>
#include <numbers>

#include <fmt/core.h>

#include "platform/gfx/cameras/shadow_maps.h"
#include "platform/gfx/lighting/light.h"
#include "platform/gfx/lighting/quality_settings.h"
#include "platform/gfx/lighting/render_settings.h"
#include "platform/gfx/lighting/shadow_cascades.h"
#include "platform/gfx/meshes/mesh.h"
#include "platform/gfx/renderers/skinned_mesh_renderer.h"
#include "platform/gfx/renderers/static_batching.h"
#include "platform/world/layers.h"
#include "support/drawing_test.h"

namespace kelt::test {
namespace {

float Brightness(Color color) { return (color.r + color.g + color.b) / 3; }

// A grey floor whose top is at height 0, a box standing on it, and a sun low behind the camera's right shoulder.
class ShadowMapsTest : public DrawingTest {
 protected:
  ShadowMapsTest() {
    Screen::SetResolution(320, 200);
    RenderSettings::ambientLight = Color::Gray() * 0.5f;
    camera->orthographic = false;
    camera->fieldOfView = 40;
    LookAt({0, 9, -14}, {0, 0, 1});
    floor = MakeShape(Mesh::Cube(), MakeMaterial(Color::White(), Shader::kLit), {0, -0.5f, 0});
    floor->transform().SetLocalScale({60, 1, 60});
    box = MakeShape(Mesh::Cube(), MakeMaterial({0.9f, 0.4f, 0.2f}, Shader::kLit), {0, 1, 0});
    sun = SceneObject::Create("Sun")->AddComponent<Light>();
    sun->transform().SetEulerAngles({45, -60, 0});
    sun->intensity = 0.6f;
    sun->shadows = LightShadows::Soft;
    QualitySettings::shadowCascades = 1;
    QualitySettings::shadowDistance = 40;
    QualitySettings::shadowProjection = ShadowProjection::StableFit;
  }

  void LookAt(Vector3 eye, Vector3 target) { LookAt(camera, eye, target); }
  static void LookAt(const Ref<Camera>& lens, Vector3 eye, Vector3 target) {
    lens->transform().SetPosition(eye);
    lens->transform().SetRotation(Quaternion::LookRotation(target - eye));
  }

  /// A perspective camera that draws before the main one, into a texture of its own.
  static Ref<Camera> MakeSideCamera(Vector3 eye, Vector3 target) {
    const Ref<Camera> side = SceneObject::Create("Side")->AddComponent<Camera>();
    side->fieldOfView = 40;
    side->depth = -1;
    side->targetTexture = New<RenderTexture>(160, 100, 24);
    LookAt(side, eye, target);
    return side;
  }

  /// The draws that the shadows add to a frame.
  int ShadowDrawsOfAFrame() {
    const LightShadows kind = std::exchange(sun->shadows, LightShadows::None);
    const int plain = DrawCallsOfAFrame();
    sun->shadows = kind;
    return DrawCallsOfAFrame() - plain;
  }

  /// Where the shadow of a point falls on the floor.
  Vector3 ShadowOf(Vector3 point) const {
    const Vector3 along = sun->transform().forward();
    return point + along * (-point.y / along.y);
  }

  float BrightnessAt(const Image& picture, Vector3 point, const Ref<Camera>& lens = {}) const {
    return Brightness(ColorAtPoint(picture, lens ? lens : camera, point));
  }

  /// Pixels of the rows around the point, on its left, that lie between the shadow's brightness and the lit floor's.
  static int PenumbraPixels(const Image& picture, Vector2 inShadow, float shadowLevel, float litLevel) {
    const float low = shadowLevel + 0.1f * (litLevel - shadowLevel), high = litLevel - 0.1f * (litLevel - shadowLevel);
    int count = 0;
    for (int row = -3; row <= 3; ++row) {
      for (int step = 0; step < 80; ++step) {
        const float level = Brightness(ColorAt(picture, {inShadow.x - static_cast<float>(step), inShadow.y + row}));
        count += level > low && level < high;
      }
    }
    return count;
  }

  bool InView(Vector3 point) const {
    const Vector3 at = camera->WorldToScreenPoint(point);
    return at.z > 0 && at.x >= 1 && at.y >= 1 && at.x < static_cast<float>(Screen::width() - 1) &&
           at.y < static_cast<float>(Screen::height() - 1);
  }

  /// Where the first point along the floor that is brighter than the threshold lies, to within 2 mm.
  float EdgeAlong(Vector3 start, Vector3 direction, float length, float threshold) {
    const Image picture = NextPicture();
    for (float distance = 0; distance < length; distance += 0.002f) {
      if (BrightnessAt(picture, start + direction * distance) > threshold) return distance;
    }
    return length;
  }

  Ref<MeshRenderer> floor, box;
  Ref<Light> sun;
};

TEST_F(ShadowMapsTest, ALightWithShadowsDarkensTheFloorBehindABoxAndNothingElse) {
  const Vector3 shaded = ShadowOf({-0.5f, 1.8f, 0}), open = {3, 0, 1}, top = {0, 2, 0};
  sun->shadows = LightShadows::None;
  const Image without = Keep(NextPicture(), "without");
  sun->shadows = LightShadows::Soft;
  const Image with = Keep(NextPicture(), "with");
  EXPECT_LT(BrightnessAt(with, shaded), BrightnessAt(without, shaded) - 0.2f);
  EXPECT_NEAR(BrightnessAt(with, open), BrightnessAt(without, open), 0.01f);
  EXPECT_NEAR(BrightnessAt(with, top), BrightnessAt(without, top), 0.01f);
}

TEST_F(ShadowMapsTest, StrengthScalesTheShadowAndRenderersCanStayOutOfIt) {
  const Vector3 shaded = ShadowOf({-0.5f, 1.8f, 0});
  sun->shadows = LightShadows::None;
  const float lit = BrightnessAt(NextPicture(), shaded);
  sun->shadows = LightShadows::Hard;
  const float dark = BrightnessAt(NextPicture(), shaded);
  EXPECT_NEAR(dark, RenderSettings::ambientLight.r, 0.01f);
  sun->shadowStrength = 0.5f;
  EXPECT_NEAR(BrightnessAt(NextPicture(), shaded), (lit + dark) / 2, 0.01f);

  box->castShadows = false;
  EXPECT_NEAR(BrightnessAt(NextPicture(), shaded), lit, 0.01f);
  box->castShadows = true;
  floor->receiveShadows = false;
  EXPECT_NEAR(BrightnessAt(NextPicture(), shaded), lit, 0.01f);
}

TEST_F(ShadowMapsTest, AStaticallyBatchedFloorTakesShadowsOnlyWhileItsRendererDoes) {
  const Vector3 shaded = ShadowOf({-0.5f, 1.8f, 0});
  sun->shadows = LightShadows::None;
  const float lit = BrightnessAt(NextPicture(), shaded);
  sun->shadows = LightShadows::Hard;
  StaticBatching::Combine(Ref(&floor->owner()));
  EXPECT_NEAR(BrightnessAt(NextPicture(), shaded), RenderSettings::ambientLight.r, 0.01f);
  floor->receiveShadows = false;
  EXPECT_NEAR(BrightnessAt(NextPicture(), shaded), lit, 0.01f);
}

TEST_F(ShadowMapsTest, AShaderThatLightsItsFragmentsIsShadowedUnlessItOptsOut) {
  const auto floorLitBy = [](std::string_view lighting) {
    return MakeMaterialFromSource(fmt::format(R"(@shader Test/Floor
VARYING vec3 vNormal;
@vertex
void main() {{
  gl_Position = ClipPosition();
  vNormal = WorldNormal();
}}
@fragment
void main() {{ fragColor = vec4({}(vNormal), 1.0); }}
)",
                                              lighting));
  };
  const Vector3 shaded = ShadowOf({-0.5f, 1.8f, 0}), open = {3, 0, 1};
  floor->SetSharedMaterial(floorLitBy("Lambert"));
  const Image own = NextPicture();
  const float lit = BrightnessAt(own, open);
  EXPECT_NEAR(BrightnessAt(own, shaded), RenderSettings::ambientLight.r, 0.02f);
  EXPECT_GT(lit, 0.5f);
  floor->SetSharedMaterial(floorLitBy("UnshadowedLambert"));
  EXPECT_NEAR(BrightnessAt(NextPicture(), shaded), lit, 0.01f);
}

TEST_F(ShadowMapsTest, FourCascadesOverAShorterDistanceGiveSharperEdgesThanOne) {
  const Vector3 shaded = ShadowOf({-0.5f, 1.8f, 0});
  const Vector2 inShadow = camera->WorldToScreenPoint(shaded).xy();
  const auto penumbra = [&](int cascades, float distance) {
    QualitySettings::shadowCascades = cascades;
    QualitySettings::shadowDistance = distance;
    const Image picture = Keep(NextPicture(), fmt::format("{}-cascades-{}", cascades, distance));
    return PenumbraPixels(picture, inShadow, BrightnessAt(picture, shaded), BrightnessAt(picture, {3, 0, 1}));
  };
  const int wide = penumbra(0, 150), sharp = penumbra(4, 20);
  EXPECT_GT(wide, 2 * sharp) << wide << " and " << sharp;
  EXPECT_GT(sharp, 0);
}

TEST_F(ShadowMapsTest, AStableFitHoldsAShadowEdgeStillWhileTheCameraTurnsAndACloseFitDoesNot) {
  QualitySettings::shadowDistance = 150;
  camera->fieldOfView = 20;
  const Vector3 shaded = ShadowOf({-0.5f, 1.8f, 0}), left = {-1, 0, 0}, edge = shaded + left * 0.55f;
  LookAt(edge + Vector3{-0.6f, 1.8f, -1.2f}, edge);
  const Quaternion facing = camera->transform().rotation();
  const Image picture = Keep(NextPicture(), "edge");
  const float threshold = (BrightnessAt(picture, edge - left * 0.15f) + BrightnessAt(picture, edge + left * 0.15f)) / 2;
  const auto largestMove = [&](ShadowProjection fitting) {
    QualitySettings::shadowProjection = fitting;
    camera->transform().SetRotation(facing);
    const float first = EdgeAlong(edge - left * 0.15f, left, 0.3f, threshold);
    float largest = 0;
    for (const Vector3 turn : {Vector3{0, 4, 0}, Vector3{0, -8, 0}, Vector3{5, 0, 0}, Vector3{-6, 3, 0},
                               Vector3{4, -10, 0}, Vector3{0, 12, 0}, Vector3{-3, -12, 0}}) {
      camera->transform().SetRotation(facing * Quaternion::Euler(turn));
      largest = std::max(largest, std::abs(EdgeAlong(edge - left * 0.15f, left, 0.3f, threshold) - first));
    }
    return largest;
  };
  const float stable = largestMove(ShadowProjection::StableFit), close = largestMove(ShadowProjection::CloseFit);
  // A step of the search and a pixel are each about 2 mm here, and a texel of the map 8 cm.
  EXPECT_LE(stable, 0.003f) << close;
  EXPECT_GE(close, 0.006f) << stable;
}

TEST_F(ShadowMapsTest, ALowSunOverOneCoarseMapLeavesALitWallsFootLitAndABoxsShadowAtItsFoot) {
  // One map over 150 units has texels of about 10 cm, and a sun 12 degrees up crosses the floor at a steep slope.
  QualitySettings::shadowDistance = 150;
  sun->transform().SetEulerAngles({12, -35, 0});
  box->transform().SetPosition({4, 0.5f, -3.5f});
  box->transform().SetLocalScale(Vector3::One());
  const Ref<MeshRenderer> wall = MakeShape(Mesh::Cube(), MakeMaterial(Color::White(), Shader::kLit), {1.5f, 1.5f, 4});
  wall->transform().SetLocalScale({7, 3, 0.4f});
  LookAt({1, 3, -10}, {1.5f, 0.3f, 1.5f});
  sun->shadows = LightShadows::None;
  const Image plain = Keep(NextPicture(), "unshadowed");
  // Along the foot of the wall and of the box's lit face, each a little way up, and on the floor in front of them.
  std::vector<Vector3> feet;
  for (float height : {0.01f, 0.04f, 0.08f, 0.15f, 0.3f}) {
    for (float x = -1.8f; x <= 4.8f; x += 0.05f) feet.push_back({x, height, 3.79f});
    for (float x = 3.6f; x <= 4.4f; x += 0.05f) feet.push_back({x, height, -4.01f});
  }
  for (float out : {0.02f, 0.1f, 0.3f, 0.6f}) {
    for (float x = -1.8f; x <= 4.8f; x += 0.05f) feet.push_back({x, 0, 3.8f - out});
    for (float x = 3.6f; x <= 4.4f; x += 0.05f) feet.push_back({x, 0, -4 - out});
  }
  for (const LightShadows shadows : {LightShadows::Soft, LightShadows::Hard}) {
    sun->shadows = shadows;
    const Image picture = Keep(NextPicture(), shadows == LightShadows::Soft ? "soft" : "hard");
    const int dark = static_cast<int>(std::ranges::count_if(
        feet, [&](Vector3 point) { return BrightnessAt(picture, point) < BrightnessAt(plain, point) - 0.03f; }));
    EXPECT_EQ(dark, 0) << "of " << feet.size() << " with shadows " << static_cast<int>(shadows);
    // The floor beside the face that the light leaves is wholly shaded up to the box, a texel from its foot.
    for (float z : {-3.5f, -3.4f, -3.3f}) {
      const Vector3 point = {3.4f, 0, z};
      EXPECT_LT(BrightnessAt(picture, point), BrightnessAt(plain, point) - 0.1f) << z;
    }
  }
}

TEST_F(ShadowMapsTest, AThinPlankJustAboveTheFloorUnderALowSunCastsMostOfAFullShadowAndTheOpenFloorStaysClear) {
  // One map over 150 units has texels of about 10 cm; the sun is 12 degrees up, straight behind a plank 2 cm thick.
  QualitySettings::shadowDistance = 150;
  sun->transform().SetEulerAngles({12, 0, 0});
  box->SetEnabled(false);
  const Ref<MeshRenderer> plank = MakeShape(Mesh::Cube(), MakeMaterial({0.3f, 0.6f, 0.9f}, Shader::kLit), {});
  plank->transform().SetLocalScale({2, 0.02f, 3});
  LookAt({0, 4, 3.5f}, {0, 0, 1.8f});
  for (const float gap : {0.1f, 0.2f}) {
    plank->transform().SetPosition({0, gap + 0.01f, 0});
    // The floor just beyond the plank's far edge, where the camera sees past it, lies within a texel or two of the
    // shadow's end in the map, so that a soft shadow is partly lit there by its filter alone. And the open floor to
    // the sides.
    std::vector<Vector3> shaded, clear;
    for (float x = -0.6f; x <= 0.6f; x += 0.05f) shaded.push_back({x, 0, 1.65f});
    for (float x = 1.4f; x <= 3; x += 0.1f) {
      for (float z = -1; z <= 4; z += 0.1f) {
        for (const Vector3 point : {Vector3{x, 0, z}, Vector3{-x, 0, z}}) {
          if (InView(point)) clear.push_back(point);
        }
      }
    }
    sun->shadows = LightShadows::None;
    const Image plain = Keep(NextPicture(), fmt::format("plain-{}", gap));
    for (const LightShadows shadows : {LightShadows::Hard, LightShadows::Soft}) {
      sun->shadows = shadows;
      const std::string kind = shadows == LightShadows::Soft ? "soft" : "hard";
      const Image picture = Keep(NextPicture(), fmt::format("{}-{}", kind, gap));
      float share = 0;
      for (const Vector3 point : shaded) {
        const float lit = BrightnessAt(plain, point);
        share += (lit - BrightnessAt(picture, point)) / (lit - RenderSettings::ambientLight.r);
      }
      share /= static_cast<float>(shaded.size());
      EXPECT_GE(share, gap < 0.15f ? 0.4f : 0.75f) << kind << " at " << gap;
      const auto darkened = std::ranges::count_if(
          clear, [&](Vector3 point) { return BrightnessAt(picture, point) < BrightnessAt(plain, point) - 0.02f; });
      EXPECT_EQ(darkened, 0) << kind << " on the open floor at " << gap;
    }
  }
}

TEST_F(ShadowMapsTest, TheSoftEdgeOfALongShadowKeepsItsWidthAcrossACascadeSplit) {
  // A long wall beside the view throws an edge that runs straight away from the camera, from one map into the next.
  Screen::SetResolution(640, 400);
  QualitySettings::shadowCascades = 2;
  sun->transform().SetEulerAngles({30, -90, 0});
  box->transform().SetPosition({0, 1, -60});
  const Ref<MeshRenderer> wall = MakeShape(Mesh::Cube(), MakeMaterial(Color::White(), Shader::kLit), {1, 1, 20});
  wall->transform().SetLocalScale({0.2f, 2, 40});
  const float edgeX = 0.9f - 2 / std::tan(std::numbers::pi_v<float> / 6);
  LookAt({-3, 3, -3}, {-3, 0, 8});
  // The same view with a near plane of its own, which must not move where the maps blend.
  const Ref<Camera> twin = MakeSideCamera({-3, 3, -3}, {-3, 0, 8});
  twin->targetTexture = New<RenderTexture>(640, 400, 24);
  twin->nearClipPlane = 4;
  const Image picture = Keep(NextPicture(), "split");
  const Image fromTwin = twin->targetTexture->ReadPixels();
  const Vector3 eye = camera->transform().position(), forward = camera->transform().forward();
  // Where the edge lies at a depth in the view.
  const auto edgeAt = [&](float depth) {
    const Vector3 start = {edgeX, 0, eye.z};
    return Vector3{edgeX, 0, eye.z + (depth - Vector3::Dot(start - eye, forward)) / forward.z};
  };
  // How far across the floor the edge takes to go from the shadow to the light, from a tenth of the way to nine tenths.
  const auto widthAt = [&](float depth) {
    const Vector3 edge = edgeAt(depth), across = {1, 0, 0};
    const float lit = BrightnessAt(picture, edge - across), shaded = BrightnessAt(picture, edge + across);
    int between = 0;
    for (float x = -0.8f; x <= 0.8f; x += 0.002f) {
      const float level = (BrightnessAt(picture, edge + across * x) - shaded) / (lit - shaded);
      between += level > 0.1f && level < 0.9f;
    }
    return 0.002f * static_cast<float>(between);
  };
  const float split = ShadowCascades::SplitDepths(camera->nearClipPlane, QualitySettings::shadowDistance, 2)[0];
  // Through the stretch before the split where the first map could hand over to the next, whose width is taken as it
  // begins to take over.
  const float after = widthAt(split + 0.15f), stretch = 0.15f * (split - camera->nearClipPlane);
  for (float depth = split - stretch; depth < split; depth += stretch / 6) {
    const float before = widthAt(depth);
    EXPECT_LE(before, 1.5f * after) << depth;
    EXPECT_GE(before, after / 1.5f) << depth;
  }
  EXPECT_GT(widthAt(split * 0.7f), 0) << "the edge is soft before the split too";
  float apart = 0;
  for (float depth = split - 0.7f; depth <= split; depth += 0.1f) {
    for (float x = -0.5f; x <= 0.5f; x += 0.02f) {
      const Vector3 point = edgeAt(depth) + Vector3{x, 0, 0};
      apart = std::max(apart, std::abs(BrightnessAt(fromTwin, point, twin) - BrightnessAt(picture, point)));
    }
  }
  EXPECT_LT(apart, 0.02f) << "in a camera with another near plane";
}

TEST_F(ShadowMapsTest, TheCamerasOfAFrameShareOneDrawingOfTheMapsFittedToTheMainCamera) {
  QualitySettings::shadowCascades = 4;
  const Vector3 shaded = ShadowOf({-0.5f, 1.8f, 0}), open = shaded + Vector3{-1, 0, 0};
  const int alone = ShadowDrawsOfAFrame();
  const Image mainAlone = Keep(NextPicture(), "alone");
  ASSERT_GT(alone, 0);

  // One that sees the shadow from close by, where its own depth would choose the main camera's nearest cascade, which
  // does not hold the shadow; one that looks at the sky; one of the UI's, whose layer holds nothing. The last two only
  // clear the depth of the screen.
  const Ref<Camera> side = MakeSideCamera(shaded + Vector3{-1, 1.5f, -1.5f}, shaded);
  const Ref<Camera> sky = SceneObject::Create("Sky")->AddComponent<Camera>();
  sky->depth = -2;
  LookAt(sky, {0, 100, -6}, {0, 110, -5});
  const Ref<Camera> ui = SceneObject::Create("UI")->AddComponent<Camera>();
  ui->depth = 1;
  ui->cullingMask = Layers::Bit(Layers::NameToLayer("UI"));
  for (const Ref<Camera>& lens : {sky, ui}) lens->clearFlags = CameraClearFlags::Depth;

  EXPECT_EQ(ShadowDrawsOfAFrame(), alone);
  const Image mainShared = Keep(NextPicture(), "shared");
  EXPECT_EQ(CountDifferences(mainAlone, mainShared, 0.001f), 0);

  // The side camera reads the main camera's cascades where the main camera's depth puts them, not its own.
  const Image fromSide = Keep(side->targetTexture->ReadPixels(), "side");
  EXPECT_NEAR(BrightnessAt(fromSide, shaded, side), BrightnessAt(mainShared, shaded), 0.02f);
  EXPECT_NEAR(BrightnessAt(fromSide, open, side), BrightnessAt(mainShared, open), 0.02f);
  EXPECT_LT(BrightnessAt(fromSide, shaded, side), BrightnessAt(fromSide, open, side) - 0.2f);

  // Without a camera that sees something to shadow, nothing is drawn into the maps.
  camera->SetEnabled(false);
  side->SetEnabled(false);
  EXPECT_EQ(ShadowDrawsOfAFrame(), 0);
}

TEST_F(ShadowMapsTest, ACameraThatLooksBeyondTheMainCamerasShadowsGetsMapsFittedToItselfThatItsTwinShares) {
  // A box behind the main camera, and a camera that looks at its shadow from above.
  box->transform().SetPosition({0, 1, -24});
  const Vector3 shaded = ShadowOf({-0.5f, 1.8f, -24}), open = shaded + Vector3{-1.5f, 0, 0};
  // As wide as the screen's atlas serves, so that its own maps are as fine as those it is fitted with alone.
  const Ref<Camera> side = MakeSideCamera(shaded + Vector3{-1, 4, -4}, shaded);
  side->targetTexture = New<RenderTexture>(800, 500, 24);
  for (const int cascades : {1, 4}) {
    QualitySettings::shadowCascades = cascades;
    // What the camera shows alone, with maps fitted to its own view.
    camera->SetEnabled(false);
    const int ownDraws = ShadowDrawsOfAFrame();
    NextPicture();
    const Image alone = Keep(side->targetTexture->ReadPixels(), fmt::format("alone-{}", cascades));
    camera->SetEnabled(true);
    side->SetEnabled(false);
    const int mainDraws = ShadowDrawsOfAFrame();
    const Image mainAlone = NextPicture();
    side->SetEnabled(true);

    EXPECT_EQ(ShadowDrawsOfAFrame(), mainDraws + ownDraws) << cascades;
    const Image mainShared = NextPicture();
    const Image shared = Keep(side->targetTexture->ReadPixels(), fmt::format("shared-{}", cascades));
    EXPECT_EQ(CountDifferences(shared, alone), 0) << cascades;
    EXPECT_EQ(CountDifferences(mainShared, mainAlone, 0.001f), 0) << cascades;
    EXPECT_LT(BrightnessAt(shared, shaded, side), BrightnessAt(shared, open, side) - 0.2f) << cascades;

    // A second camera with the same view reads the same maps.
    const Ref<Camera> twin = MakeSideCamera(side->transform().position(), shaded);
    twin->targetTexture = New<RenderTexture>(800, 500, 24);
    EXPECT_EQ(ShadowDrawsOfAFrame(), mainDraws + ownDraws) << cascades;
    NextPicture();
    EXPECT_EQ(CountDifferences(twin->targetTexture->ReadPixels(), alone), 0) << cascades;
    twin->SetEnabled(false);
  }
  EXPECT_EQ(RenderTexture::temporariesInUse(), 0);
}

TEST_F(ShadowMapsTest, TheMapsOfASmallCameraBesideTheMainOneHaveTexelsForItsOwnPixels) {
  box->transform().SetPosition({0, 1, -24});
  const Vector3 shaded = ShadowOf({-0.5f, 1.8f, -24}), open = shaded + Vector3{-1.5f, 0, 0};
  const Ref<Camera> side = MakeSideCamera(shaded + Vector3{-1, 4, -4}, shaded);
  for (const int cascades : {1, 4}) {
    QualitySettings::shadowCascades = cascades;
    NextPicture();
    const Image picture = side->targetTexture->ReadPixels();
    EXPECT_LT(BrightnessAt(picture, shaded, side), BrightnessAt(picture, open, side) - 0.2f) << cascades;
    // The camera is 160 pixels wide, so its maps were drawn into a depth target of 512 texels, now back in the pool.
    const int pooled = RenderTexture::temporaryCount();
    const Ref<RenderTexture> lent = RenderTexture::GetTemporary(512, 512, 0, RenderTextureFormat::Depth);
    EXPECT_EQ(RenderTexture::temporaryCount(), pooled) << cascades;
    RenderTexture::ReleaseTemporary(lent);
  }
}

TEST_F(ShadowMapsTest, CamerasPastTheLastMapsOfAFrameReadTheFirstAndAreLitWhereThoseDoNotReach) {
  // Five cameras far behind the main one, each over a box of its own that the main camera's maps do not hold.
  floor->transform().SetLocalScale({200, 1, 200});
  std::vector<Ref<Camera>> behind;
  std::vector<Vector3> shaded;
  for (int i = 0; i < 5; ++i) {
    const Vector3 spot = {static_cast<float>(i * 15 - 30), 1, -60};
    MakeShape(Mesh::Cube(), MakeMaterial({0.9f, 0.4f, 0.2f}, Shader::kLit), spot);
    shaded.push_back(ShadowOf(spot + Vector3{-0.5f, 0.8f, 0}));
    behind.push_back(MakeSideCamera(shaded.back() + Vector3{-1, 4, -4}, shaded.back()));
  }
  const auto pictures = [&] {
    NextPicture();
    std::vector<Image> taken;
    for (const Ref<Camera>& lens : behind) taken.push_back(lens->targetTexture->ReadPixels());
    return taken;
  };
  sun->shadows = LightShadows::None;
  const std::vector<Image> plain = pictures();
  sun->shadows = LightShadows::Soft;
  const std::vector<Image> shadowed = pictures();
  int withShadows = 0;
  for (size_t i = 0; i < behind.size(); ++i) {
    const int changed = CountDifferences(shadowed[i], plain[i]);
    const bool shows =
        BrightnessAt(shadowed[i], shaded[i], behind[i]) < BrightnessAt(plain[i], shaded[i], behind[i]) - 0.2f;
    withShadows += shows;
    // Without maps of its own, a camera's view is lit, and no edge of the main camera's maps streaks across it.
    if (!shows) {
      EXPECT_EQ(changed, 0) << i;
    }
  }
  EXPECT_EQ(withShadows, ShadowMaps::kMaxFits - 1);
}

TEST_F(ShadowMapsTest, ASkinnedCasterIsPosedOnceAFrameForAllCascadesAndCameras) {
  QualitySettings::shadowCascades = 4;
  box->castShadows = false;
  const Ref<Transform> bone =
      MakeOneBoneSkin(Mesh::Cube()->data(), {MakeMaterial(Color::White(), Shader::kLit)})->bones()[0];
  MakeSideCamera({8, 6, -6}, {3, 0, 0});
  // The first frame fills the textures that the materials use.
  NextPicture();

  for (const float x : {3.0f, 5.0f, 3.0f}) {
    bone->SetPosition({x, 1, 0});
    const int64_t before = Graphics::stats().textureUploads;
    const Image picture = Keep(NextPicture(), fmt::format("at-{}", x));
    EXPECT_EQ(Graphics::stats().textureUploads - before, 1) << x;
    // Its shadow is where the pose puts it, and gone from where the other pose put it.
    EXPECT_NEAR(BrightnessAt(picture, ShadowOf({x, 1, 0})), RenderSettings::ambientLight.r, 0.02f) << x;
    EXPECT_GT(BrightnessAt(picture, ShadowOf({8 - x, 1, 0})), RenderSettings::ambientLight.r + 0.2f) << x;
  }
}

}  // namespace
}  // namespace kelt::test
