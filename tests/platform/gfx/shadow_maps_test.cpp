#include <algorithm>
#include <cmath>

#include <fmt/core.h>

#include "platform/gfx/lighting/light.h"
#include "platform/gfx/lighting/quality_settings.h"
#include "platform/gfx/lighting/render_settings.h"
#include "platform/gfx/meshes/mesh.h"
#include "platform/gfx/renderers/static_batching.h"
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

  void LookAt(Vector3 eye, Vector3 target) {
    camera->transform().SetPosition(eye);
    camera->transform().SetRotation(Quaternion::LookRotation(target - eye));
  }

  /// Where the shadow of a point falls on the floor.
  Vector3 ShadowOf(Vector3 point) const {
    const Vector3 along = sun->transform().forward();
    return point + along * (-point.y / along.y);
  }

  float BrightnessAt(const Image& picture, Vector3 point) const {
    return Brightness(ColorAtPoint(picture, camera, point));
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

}  // namespace
}  // namespace kelt::test
