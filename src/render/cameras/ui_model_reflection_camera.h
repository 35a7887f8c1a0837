#pragma once

#include "platform/base/math/color.h"
#include "render/cameras/ui_texture_camera.h"

namespace kelt {

/// A UI texture camera whose picture goes through the material "UIModelReflection", which adds a rippling reflection.
class UIModelReflectionCamera final : public UITextureCamera {
 public:
  Color color = Color::White();
  /// Fractions of the height of the reference layout, centred on the screen. A `clipY` of 0 clips nothing.
  float clipY = 0;
  float yStart = 0;
  float yEnd = 0;
  float xSpeed = 0;
  float ySpeed = 0;

  void RenderImage(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) override;

 private:
  std::string GetMaterialName() const override { return "UIModelReflection"; }
};

}  // namespace kelt
