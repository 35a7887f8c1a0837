/*
 * Draws a quad over the whole screen each frame, with an opacity that rises, holds and falls.
 * `Fade` packs its arguments into a plan and starts a task that runs the stages in order. The
 * component and the material are shared, but each task owns its plan, so fades do not disturb each
 * other's timing.
 */
#include "render/cameras/screen_effect.h"

#include "assets/resourcer.h"
#include "platform/base/log.h"
#include "platform/base/time.h"
#include "platform/gfx/graphics.h"
#include "platform/gfx/shading/material.h"
#include "platform/world/scene_object.h"

namespace kelt {
namespace {

Ref<ScreenEffect> _instance;
Ref<Material> _material;

struct FadePlan {
  Color color;
  float fadeInTime, waitTime, fadeOutTime;
  ScreenEffect::Callback middleCallback, onCompleted;
};

void _DrawQuad(Color color) {
  // Without a material nothing is seen, yet the stages and callbacks still run.
  if (_material) Graphics::DrawFullScreenQuad(_material, 0, color, -1);
}

// From no opacity to the colour's own, or back.
Task Ramp(Color color, float seconds, bool rising) {
  if (!(seconds > 0)) co_return;
  const float ca = color.a;
  for (float t = 0; t < 1;) {
    // Clamping makes the last step land exactly on the end value: with 0.5 seconds and frames of
    // 0.2, `t` is 0.4, 0.8 and 1.
    t = Clamp01(t + Time::deltaTime() / seconds);
    color.a = ca * (rising ? t : 1 - t);
    _DrawQuad(color);
    co_await EndOfFrame{};
  }
}

Task RunFade(FadePlan fade) {
  co_await Ramp(fade.color, fade.fadeInTime, true);
  // Guarded, so that a failing callback does not cost the fade out and `onCompleted`.
  if (fade.middleCallback) Guarded(fade.middleCallback);
  for (float t = 0; t < fade.waitTime;) {
    _DrawQuad(fade.color);
    t += Time::deltaTime();
    co_await EndOfFrame{};
  }
  co_await Ramp(fade.color, fade.fadeOutTime, false);
  if (fade.onCompleted) fade.onCompleted();
}

}  // namespace

const Ref<ScreenEffect>& ScreenEffect::instance() {
  if (!_instance) {
    const Ref<SceneObject> object = SceneObject::Create("ScreenEffect");
    object->KeepAcrossScenes();
    _instance = object->AddComponent<ScreenEffect>();
  }
  return _instance;
}

void ScreenEffect::Fade(Callback onCompleted, Callback onMiddled, Color color, float fadeInTime, float fadeOutTime,
                        float waitTime) {
  const Ref<Shader> _shader = Resourcer::GetShader("Plane/NozTest");
  // Made once for all fades. If the shader was not found, the next call tries again.
  if (_shader && !_material) _material = New<Material>(_shader);
  StartTask(RunFade({color, fadeInTime, waitTime, fadeOutTime, std::move(onMiddled), std::move(onCompleted)}));
}

}  // namespace kelt
