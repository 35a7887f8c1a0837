#pragma once

#include "platform/gfx/post/effect_renderer.h"

namespace kelt {

/// Antialiasing mode 1: finds edges by their contrast in one pass and blends across them. The layer runs it last.
class FastApproximateAntialiasing final : public PostProcessEffectRendererBase {
 public:
  void Render(PostProcessRenderContext& context) override;
  void Release() override;
};

}  // namespace kelt
