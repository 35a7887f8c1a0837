/*
 * Sets a fixed scene for tests that judge light and shadow by pixels: named layers, a small
 * screen, ambient light, one slanting sun and a perspective camera. A test adds a floor or balls
 * and then reads the brightness at world points through that same camera.
 */
#pragma once

#include "platform/gfx/lighting/light.h"
#include "platform/gfx/lighting/render_settings.h"
#include "render/render_test.h"

namespace kelt::test {

/// A sun, and a camera that looks down on the origin from the south. The layer "UIModel" is 15, as shadows expect.
class LandscapeTest : public RenderTest {
 protected:
  LandscapeTest() : sun(SceneObject::Create("Sun")) {
    // The list starts at layer 8, so the eighth name lands on 15; "10" to "14" only fill the
    // places between.
    Layers::custom = {"Hero", "PostProcess", "10", "11", "12", "13", "14", "UIModel"};
    Screen::SetResolution(480, 300);
    RenderSettings::ambientLight = {0.42f, 0.45f, 0.5f};
    sun->SetTag("MainLight");
    sun->transform().SetEulerAngles({45, 90, 0});
    sun->AddComponent<Light>()->color = {0.85f, 0.78f, 0.62f};
    camera->orthographic = false;
    camera->fieldOfView = 45;
    camera->backgroundColor = {0.65f, 0.78f, 0.92f};
    camera->transform().SetPosition({0, 5, -10});
    camera->transform().LookAt({});
  }

  /// A level square that faces up.
  static Ref<MeshRenderer> MakeFloor(const Ref<Material>& material, float size) {
    MeshData data;
    // With x to the right and z away, the corners run clockwise around the origin.
    data.positions = {{-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}};
    data.normals.assign(4, Vector3::Up());
    data.AddQuad(0);
    return MakeShape(New<Mesh>(data), material, {}, size);
  }

  static Ref<MeshRenderer> MakeBall(std::string_view shader, Vector3 position, float size,
                                    std::string_view layer = "Hero") {
    const Ref<MeshRenderer> ball = MakeShape(Mesh::Sphere(), MakeMaterial({0.8f, 0.3f, 0.2f}, shader), position, size);
    ball->owner().SetLayer(Layers::NameToLayer(layer));
    return ball;
  }

  // The plain mean of the three channels, so {0.6, 0.3, 0} gives 0.3.
  float BrightnessAt(const Image& picture, Vector3 point) const {
    const Color color = ColorAtPoint(picture, camera, point);
    return (color.r + color.g + color.b) / 3;
  }

  Ref<SceneObject> sun;
};

}  // namespace kelt::test
