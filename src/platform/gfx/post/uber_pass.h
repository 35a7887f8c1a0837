#pragma once

#include <vector>

#include "platform/gfx/post/effect_renderer.h"

namespace kelt {

/// The stack's final pass: the effects that only change colours and coordinates (exposure, bloom's composite,
/// chromatic aberration, lens distortion, grading, vignette and grain) are drawn in one full-screen pass, each switched
/// by a keyword of the uber shader. Those effects record what they prepare and set their values on its sheet. Into a
/// target of eight bits a channel it dithers, so that smooth gradients show no bands.
class UberPass final : public PostProcessEffectRendererBase {
 public:
  /// The effects of this frame, in the order they prepare.
  std::vector<PostProcessEffectRendererBase*> effects;

  /// Whether any of `effects` changes the camera's picture. A neutral grading only keeps the light within white: alone
  /// it leaves a picture of eight bits a channel as it is, and the pass is not drawn for it, but one of half floats
  /// holds more than white, and it is.
  bool ChangesThePicture(const Camera& camera) const;

  void Render(PostProcessRenderContext& context) override;
  void Release() override;

 private:
  Ref<Shader> shader_;
};

/// A shader of the stack's own, made from `text` when it is first asked for, and kept. The heading `@shader name`, the
/// property "_MainTex" and the state of a full-screen pass (no depth test or write, no culling) are put before it.
Ref<Shader> StackShader(std::string_view name, std::string_view text);

}  // namespace kelt
