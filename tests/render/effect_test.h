#pragma once

#include "platform/gfx/textures/render_texture.h"
#include "render/render_test.h"

namespace kelt::test {

/// For effects on a camera's picture. The screen is 320 x 200, so twenty pixels to a unit.
class EffectTest : public RenderTest {
 protected:
  EffectTest() { Screen::SetResolution(320, 200); }

  static Ref<MeshRenderer> MakeSquareOn(std::string_view layer, Color color, Vector3 position = {}, float size = 1) {
    const Ref<MeshRenderer> square = MakeSquare(color, position, size);
    square->owner().SetLayer(Layers::NameToLayer(layer));
    return square;
  }

  /// Looks from two units above a black floor, which is 200 across, to the horizon.
  void LookOverAFloor() {
    camera->orthographic = false;
    camera->farClipPlane = 200;
    camera->transform().SetPosition({0, 2, -10});
    MakeShape(Mesh::Quad(), MakeMaterial(Color::Black()), {}, 200)->transform().SetEulerAngles({90, 0, 0});
  }

  /// Runs a frame, which must leave as many temporaries on loan as it found, and gives its draw calls.
  static int DrawCallsOfATidyFrame() {
    const int onLoan = RenderTexture::temporariesInUse();
    const int drawCalls = DrawCallsOfAFrame();
    EXPECT_EQ(RenderTexture::temporariesInUse(), onLoan);
    return drawCalls;
  }

  float RedAt(const Image& picture, Vector3 point) const { return ColorAtPoint(picture, camera, point).r; }
};

}  // namespace kelt::test
