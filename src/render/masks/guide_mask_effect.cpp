/*
 * Keeps the UI mask as one component on the main UI camera's object: the first start adds it, a
 * later one hands new targets to the same helper, and stopping destroys it at once. Enabling sets
 * the helper up before its drawing joins the UI camera's post-render chain.
 */
#include "render/masks/guide_mask_effect.h"

#include "platform/gfx/cameras/camera.h"
#include "platform/gui/events/event_camera.h"
#include "ui/ui_util.h"

namespace kelt {
namespace {

Ref<GuideMaskEffect> running;

}  // namespace

const Ref<GuideMaskEffect>& GuideMaskEffect::instance() { return running; }

void GuideMaskEffect::ApplyGuideMaskEffect(Targets targets, bool useGreyMask, float alpha) {
  if (!running) running = UIUtil::GetMainUICamera()->owner().AddComponent<GuideMaskEffect>();
  running->_helper.InitEffect(std::move(targets), useGreyMask, alpha);
}

void GuideMaskEffect::ApplyGuideMaskEffect(Targets targets, float alpha, float x, float y, float width, float height) {
  ApplyGuideMaskEffect(std::move(targets), true, alpha);
  // This has to follow the start, because InitEffect closes any window that was set before it.
  running->SetDrawRectParam(x, y, width, height);
}

void GuideMaskEffect::StopGuideMaskEffect() { DestroyImmediate(std::exchange(running, nullptr)); }

void GuideMaskEffect::OnEnable() {
  const Ref<EventCamera> events = UIUtil::GetMainUICamera();
  _helper.Enable(events);
  AddPostRenderEffect(*events->camera(), Priority::GuideMaskEffect);
}

void GuideMaskEffect::OnDisable() {
  _helper.Disable();
  DelPostRenderEffect();
}

}  // namespace kelt
