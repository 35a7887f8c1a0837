/*
 * Draws a coloured quad over the screen at the end of each frame of a fade, its alpha climbing to
 * 1 and then falling to 0. One shared component runs this as a task, whose handle tells whether a
 * fade is running.
 */
#include "ui/widgets/auto_fade.h"

#include "assets/resourcer.h"
#include "platform/base/time.h"
#include "platform/gfx/graphics.h"
#include "platform/gfx/shading/material.h"
#include "platform/world/scene_object.h"

namespace kelt {

namespace {

constexpr float kQuadDepth = -1;

Ref<AutoFade> _instance;

// A fade without a time takes one frame.
float ShareOfThisFrame(float seconds) { return seconds > 0 ? Time::deltaTime() / seconds : 1; }

}  // namespace

const Ref<AutoFade>& AutoFade::instance() {
  // OnCreate fills _instance, so the return below relies on AddComponent having run it.
  if (!_instance) SceneObject::Create("AutoFade")->AddComponent<AutoFade>();
  return _instance;
}

void AutoFade::OnCreate() {
  owner().KeepAcrossScenes();
  _instance = this;
}

void AutoFade::OnDestroy() { Destroy(_material); }

void AutoFade::FadeInOut(float fadeOutTime, float fadeInTime, Color color) {
  // Going through instance() also makes the component that the next line uses.
  if (isFading()) return;
  _instance->fade_ = _instance->StartTask(_instance->Fade(fadeOutTime, fadeInTime, color));
}

Task AutoFade::Fade(float fadeOutTime, float fadeInTime, Color color) {
  // Not at creation, which may come before the game's shaders are loaded.
  if (const Ref<Shader> _shader = _material ? nullptr : Resourcer::GetShader("Plane/NozTest")) {
    _material = New<Material>(_shader);
  }
  float t = 0;
  while (t < 1) {
    co_await EndOfFrame{};
    // With 0.5 seconds and frames of 0.1, t grows by 0.2 and is 1 after five frames.
    t = Clamp01(t + ShareOfThisFrame(fadeOutTime));
    DrawQuad(color, t);
  }
  while (t > 0) {
    co_await EndOfFrame{};
    t = Clamp01(t - ShareOfThisFrame(fadeInTime));
    DrawQuad(color, t);
  }
}

void AutoFade::DrawQuad(Color color, float alpha) {
  if (_material) Graphics::DrawFullScreenQuad(_material, 0, color.WithAlpha(alpha), kQuadDepth);
}

}  // namespace kelt
