#pragma once

#include "platform/gfx/post/effect_renderer.h"

namespace kelt {

/// Antialiasing mode 1: finds edges by their contrast in luma in one pass, follows each along the screen to its ends,
/// and blends the pixels beside it across by how far they lie from those ends. The layer runs it last.
class FastApproximateAntialiasing final : public PostProcessEffectRendererBase {
 public:
  FastApproximateAntialiasing() = default;
  /// Copies the settings only.
  FastApproximateAntialiasing(const FastApproximateAntialiasing& other) { *this = other; }
  FastApproximateAntialiasing& operator=(const FastApproximateAntialiasing& other) {
    fastMode = other.fastMode;
    keepAlpha = other.keepAlpha;
    return *this;
  }

  /// Follows edges a shorter way, for slow devices; what it smooths is a little rougher.
  bool fastMode = false;
  /// Leaves the picture's alpha as it was instead of blending it with the colour.
  bool keepAlpha = false;

  void Render(PostProcessRenderContext& context) override;
  void Release() override;

 private:
  Ref<Shader> shader_;
};

}  // namespace kelt
