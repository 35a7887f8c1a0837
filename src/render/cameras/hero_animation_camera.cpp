/*
 * Renders the camera found below this component into a temporary texture, which the parent's
 * widget shows. Creation must come before enabling, since it decides through `isAdd` whether the
 * camera needs a slot; the first frame then borrows the texture, and each update looks after
 * post-processing. The static `state` and `index` are shared by all instances, so whatever
 * enabling takes, disabling has to give back.
 */
#include "render/cameras/hero_animation_camera.h"

#include "app/util/util.h"
#include "platform/base/log.h"
#include "platform/gfx/cameras/camera.h"
#include "platform/gfx/post/post_process_layer.h"
#include "platform/gui/widgets/texture_widget.h"
#include "platform/world/scene_object.h"
#include "render/post_process/post_processing_controller.h"

namespace kelt {
namespace {

// Slot 3, for example, puts its camera at a local x of 300000.
constexpr float kSlotWidth = 100000;

}  // namespace

Ref<Camera> HeroAnimationCamera::heroCamera() {
  if (!_heroCamera) _heroCamera = GetComponentInChildren<Camera>();
  return _heroCamera;
}

void HeroAnimationCamera::OnCreate() {
  // The call comes first because it fills `_heroCamera`, which the right-hand side reads.
  isAdd = heroCamera() && _heroCamera->orthographic;
  targetTexture = model_view::WidgetOfParent(transform());
  if (!targetTexture) return Log::Error("HeroAnimationCamera: the parent of \"{}\" has no texture widget", name());
  _originImgSize = model_view::SizeOf(*targetTexture);
  SetTexture();
}

void HeroAnimationCamera::SetTexture() {
  if (needResize) model_view::ScaleToUi(*targetTexture, _originImgSize);
  texture_width = targetTexture->width();
  texture_height = targetTexture->height();
}

void HeroAnimationCamera::OnEnable() {
  if (!isAdd || !heroCamera()) return;
  // Takes the lowest free slot: with 1 and 3 in use, the search stops at 2. Looking up a number
  // that was never used adds it to the map as false, so the search ends there at the latest.
  for (idx = 1; state[idx];) ++idx;
  state[idx] = true;
  ++index;
  _heroCamera->transform().SetLocalPosition({static_cast<float>(idx) * kSlotWidth, 0, 0});
}

void HeroAnimationCamera::OnDisable() {
  if (idx == kNoSlot) return;
  // Forgetting the slot as it is freed keeps `index` from being lowered twice for one slot.
  state[std::exchange(idx, kNoSlot)] = false;
  --index;
}

void HeroAnimationCamera::Start() {
  antiAliasing = model_view::AskAntiAliasing();
  // The scripts have just run and may have destroyed this component.
  if (alive()) CreateCameraTexture();
}

void HeroAnimationCamera::OnDestroy() {
  model_view::Disconnect(_heroCamera, tempTex);
  if (targetTexture) targetTexture->SetMainTexture(nullptr);
}

void HeroAnimationCamera::CreateCameraTexture() {
  if (!targetTexture || !heroCamera()) return;
  _postProcessSwitch = true;
  _heroCamera->SetEnabled(true);
  model_view::Disconnect(_heroCamera, tempTex);
  tempTex = model_view::Connect(*_heroCamera, *targetTexture, texture_width, texture_height, antiAliasing);
}

void HeroAnimationCamera::ClearCameraTexture() {
  _postProcessSwitch = false;
  if (heroCamera()) _heroCamera->SetEnabled(false);
  // The pool will lend the texture to others, whose pictures the widget would then show.
  if (targetTexture && targetTexture->texture() == tempTex.get()) targetTexture->SetMainTexture(nullptr);
  // Last, because the comparison above needs `tempTex` to still hold the texture.
  model_view::Disconnect(_heroCamera, tempTex);
}

void HeroAnimationCamera::SetPostProcess() {
  if (!_controller) _controller = model_view::FindController();
  if (!_controller) return;
  // Updates go on while the layer is being loaded, and the flag keeps them from asking for it
  // again.
  if (!_postProcessLayer && !std::exchange(_isLoadingPost, true)) {
    Util::DynamicAddLayerScript(&owner(), Bind(this, &HeroAnimationCamera::TakeLayer));
  }
  if (ReadSwitches()) ApplySwitches();
}

void HeroAnimationCamera::TakeLayer() {
  _isLoadingPost = false;
  _postProcessLayer = GetComponent<PostProcessLayer>();
  _postProcessLayer->volumeLayer = model_view::VolumeMask();
  // The result is ignored on purpose: a new layer needs the present state even if no switch has
  // changed.
  ReadSwitches();
  ApplySwitches();
}

bool HeroAnimationCamera::ReadSwitches() {
  const std::tuple now(_controller && _controller->GetSwitch(), setUsePostProcess, _postProcessSwitch);
  // A tuple of references, so that the assignment below writes all three fields.
  auto last = std::tie(_controllerSwitch, _usePostProcess, _currentPostProcessSwitch);
  if (last == now) return false;
  last = now;
  return true;
}

void HeroAnimationCamera::ApplySwitches() {
  if (_postProcessLayer)
    _postProcessLayer->SetEnabled(_controllerSwitch && _usePostProcess && _currentPostProcessSwitch);
}

}  // namespace kelt
