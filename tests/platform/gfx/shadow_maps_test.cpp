#include <algorithm>
#include <cmath>

#include "platform/gfx/lighting/light.h"
#include "platform/gfx/lighting/quality_settings.h"
#include "platform/gfx/lighting/render_settings.h"
#include "platform/gfx/meshes/mesh.h"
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
    const Ref<MeshRenderer> floor = MakeShape(Mesh::Cube(), MakeMaterial(Color::White(), Shader::kLit), {0, -0.5f, 0});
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

  Ref<MeshRenderer> box;
  Ref<Light> sun;
};

TEST_F(ShadowMapsTest, ALightWithShadowsDarkensTheFloorBehindABoxAndNothingElse) {
  const Vector3 shaded = ShadowOf({-0.5f, 1.8f, 0}), open = {3, 0, 1}, top = {0, 2, 0};
  sun->shadows = LightShadows::None;
  const Image without = Keep(NextPicture(), "without");
  sun->shadows = LightShadows::Soft;
  const Image with = Keep(NextPicture(), "with");
  sun->shadows = LightShadows::Hard;
  Keep(NextPicture(), "hard");
  EXPECT_LT(BrightnessAt(with, shaded), BrightnessAt(without, shaded) - 0.2f);
  EXPECT_NEAR(BrightnessAt(with, open), BrightnessAt(without, open), 0.01f);
  EXPECT_NEAR(BrightnessAt(with, top), BrightnessAt(without, top), 0.01f);
}

}  // namespace
}  // namespace kelt::test
