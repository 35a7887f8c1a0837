#pragma once

#include "platform/gfx/post/effect_renderer.h"

namespace kelt {

/// Antialiasing mode 2: detects edges, weighs them by the shapes they form, and blends the neighbours. The layer runs
/// it last.
class SubpixelMorphologicalAntialiasing final : public PostProcessEffectRendererBase {
 public:
  void Render(PostProcessRenderContext& context) override;
  void Release() override;
};

}  // namespace kelt
