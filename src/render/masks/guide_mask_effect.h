#pragma once

#include "render/masks/guide_mask_effect_helper.h"
#include "render/masks/post_render_effect_base.h"

namespace kelt {

/// The tutorial's mask over the UI: it darkens everything but the chosen UI objects, and only those take input. It
/// holds one of the scene's touch locks while it is enabled.
class GuideMaskEffect final : public PostRenderEffectBase {
 public:
  using Targets = GuideMaskEffectHelper::Targets;

  static constexpr float kDefaultAlpha = 0.6f;

  /// Empty while there is no mask.
  static const Ref<GuideMaskEffect>& instance();

  /// Both start the mask, or change the one that is on. They throw when there is no UI camera.
  static void ApplyGuideMaskEffect(Targets targets, bool useGreyMask, float alpha = kDefaultAlpha);
  static void ApplyGuideMaskEffect(Targets targets, float alpha, float x, float y, float width, float height);
  static void StopGuideMaskEffect();

  /// Leaves a window unshaded, in fractions of the screen from its lower left. What shows through takes no input.
  void SetDrawRectParam(float x, float y, float width, float height) { _helper.SetDrawRectParam(x, y, width, height); }

 private:
  void OnEnable() override;
  void Update() override { _helper.FollowUICamera(); }
  void OnDisable() override;
  void DoPostRender() override { _helper.DoPostRender(); }

  GuideMaskEffectHelper _helper;
};

}  // namespace kelt
