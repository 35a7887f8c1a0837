#pragma once

#include "platform/gfx/cameras/render_hooks.h"
#include "platform/world/component.h"

namespace kelt {

class PostRenderEffectBase;

/// Has effects draw onto its camera's picture once that is rendered, in an order that does not depend on which of them
/// was switched on first.
class CameraPostRender final : public Component, public CameraHooks {
 public:
  /// Lower values run first. All but the two masks only reserve their places.
  enum class PostRenderPriority {
    GrabPass,
    ScreenFlip,
    GuideSceneMaskEffect,
    GuideMaskEffect,
    ScreenColorEffectWithObj,
    ScreenColorEffect0,
    ScreenColorEffect1,
    ScreenColorEffect2,
    ScreenColorEffect3,
    ScreenSummonEffect,
    CloseUpEffect,
  };

  /// Adds one when the object has none.
  static Ref<CameraPostRender> Get(SceneObject& go);
  /// Effects of one priority run in the order they were added. A handler ends with its camera or its effect.
  static void AddHandler(Camera& camera, const Ref<PostRenderEffectBase>& effect, PostRenderPriority priority);
  /// Of several handlers of the effect, removes the one that runs first.
  static void DelHandler(const Ref<PostRenderEffectBase>& effect);

 private:
  void OnCreate() override;
  void OnDestroy() override;
  void AfterRender() override;

  static void HandlePostRender(const Ref<Camera>& camera);
};

}  // namespace kelt
