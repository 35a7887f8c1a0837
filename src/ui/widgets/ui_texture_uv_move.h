#pragma once

#include "ui/widgets/ui_self_component.h"

namespace kelt {

class TextureWidget;

/// Scrolls the picture of a texture widget, which repeats by its texture's own wrapping.
class UITextureUVMove final : public UISelfComponent {
 public:
  /// Without one, that of the object.
  Ref<TextureWidget> uiTexture;
  /// Whole pictures per second.
  float speedX = 0.1f;
  float speedY = 0.1f;

 private:
  void Start() override;
  void Update() override;

  float offset_x = 0, offset_y = 0;
  float uv_w = 1, uv_h = 1;
};

}  // namespace kelt
