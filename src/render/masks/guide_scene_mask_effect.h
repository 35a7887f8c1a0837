#pragma once

#include "render/masks/post_render_effect_base.h"

namespace kelt {

class Material;
class Shader;

/// The tutorial's mask over the scene: it darkens the screen but for one scene object, which is then the only one that
/// the scene's camera reports input for.
class GuideSceneMaskEffect final : public PostRenderEffectBase, public CameraHooks {
 public:
  /// The target's tree is on this layer while it is shown, and on layer 0 afterwards.
  static constexpr int DISPLAY_LAYER = 22;

  /// Empty while there is no mask.
  static const Ref<GuideSceneMaskEffect>& instance();

  /// Starts the mask, or moves it to another target. Throws when there is no main camera.
  static void ApplyGuideSceneMaskEffect(const Ref<SceneObject>& target, bool useGreyMask);
  static void StopGuideSceneMaskEffect();

  /// Kept for the scripts; the mask is drawn either way.
  bool useGreyMask = true;

 private:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override { DelPostRenderEffect(); }
  void OnDestroy() override;
  void AfterRender() override;
  void DoPostRender() override;

  void InitEffect(const Ref<SceneObject>& target, bool greyMask);
  void SetTarget(const Ref<SceneObject>& target);
  void ReleaseScene();

  Ref<Camera> cacheCamera;
  Ref<Material> cutoutMaskMat;
  Ref<SceneObject> targetObj;
  Ref<Shader> sd;
  Ref<Camera> CopyCamera;
  int formerEventMask_ = -1;
};

}  // namespace kelt
