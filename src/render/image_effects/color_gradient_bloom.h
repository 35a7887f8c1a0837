#pragma once

#include <vector>

#include "render/image_effects/gradient_bloom.h"

namespace kelt {

/// The gradient bloom of a scene camera.
class ColorGradientBloom final : public GradientBloom {
 public:
  void RenderImage(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) override;

  /// The numbers of the layers that glow, read at the first frame.
  std::vector<int> CullingLayer = {0};

 private:
  void OnStart() override;
  Ref<Camera> CreateBloomCamera();
};

}  // namespace kelt
