#pragma once

#include "render/image_effects/gaussian_blur.h"

namespace kelt {

/// A still panel background. When it is enabled, it fills the widget beside it with a blurred snapshot of the UI.
class UIGaussianBlur final : public GaussianBlur {
 public:
  /// Takes a new snapshot. Empty before the first enabling.
  Ref<RenderTexture> Generate();
  /// The same, and shows it.
  void Execute();

 private:
  void OnCreate() override;
  void OnEnable() override;
};

}  // namespace kelt
