/*
 * Shades the UI and draws the chosen objects over the shade with a second camera. Enable makes
 * that camera beside the UI camera, takes the touch lock and pins the targets with FocusUIObject;
 * FollowUICamera then keeps the two cameras aligned, and DoPostRender draws the shade first and
 * the targets after it. Targets can arrive before or after Enable, and holdsLock_ tells which:
 * they are pinned only while it is set.
 */
#include "render/masks/guide_mask_effect_helper.h"

#include <array>

#include "assets/resourcer.h"
#include "platform/gfx/cameras/camera.h"
#include "platform/gfx/graphics.h"
#include "platform/gfx/screen.h"
#include "platform/gfx/shading/material.h"
#include "platform/gui/events/event_camera.h"
#include "render/masks/focus_ui_object.h"
#include "ui/scene.h"

namespace kelt {
namespace {

constexpr float kMaskCameraDepth = -100;
// Around FocusUIObject::kFocusZ, and clear of the UI at 0.
constexpr float kMaskNear = -28;
constexpr float kMaskFar = -8;

}  // namespace

void GuideMaskEffectHelper::Enable(const Ref<EventCamera>& mainUICamera) {
  uiUICamera = mainUICamera;
  uiCamera = uiUICamera->camera();
  CreateMaskCamera();
  if (Scene::instance()) maskUICamera->eventReceiverMask = Scene::instance()->defaltLayer();
  holdsLock_ = true;
  Scene::SetDisableTouch(true);
  Focus();
}

void GuideMaskEffectHelper::Disable() {
  // The lock is given back only if it is held, so a repeated call does not release it twice.
  if (std::exchange(holdsLock_, false)) Scene::SetDisableTouch(false);
  Unfocus();
  Destroy(std::exchange(effectRoot, nullptr));
  Destroy(std::exchange(maskMat, nullptr));
}

void GuideMaskEffectHelper::InitEffect(Targets targets, bool greyMask, float alpha) {
  // The old pins come off first, since Unfocus finds them through the list that the next line
  // replaces.
  Unfocus();
  guideTargetObjArr = std::move(targets);
  useGreyMask = greyMask;
  _alpha = alpha;
  drawRect = false;
  // Before Enable the targets are only stored; Enable pins them itself.
  if (holdsLock_) Focus();
}

void GuideMaskEffectHelper::SetDrawRectParam(float x, float y, float w, float h) {
  drawRect = true;
  drawPoint = {x, y};
  width = w;
  height = h;
}

void GuideMaskEffectHelper::FollowUICamera() {
  if (!effectRoot || !uiCamera) return;
  const Transform& original = uiCamera->transform();
  // Local values are enough, because effectRoot has the same parent as the UI camera.
  effectRoot->transform().SetLocalPosition(original.localPosition());
  effectRoot->transform().SetLocalRotation(original.localRotation());
  effectRoot->transform().SetLocalScale(original.localScale());
}

void GuideMaskEffectHelper::DoPostRender() {
  if (useGreyMask && maskMat) DrawMask();
  if (maskCamera && uiCamera) DrawFocused();
}

void GuideMaskEffectHelper::DrawFocused() const {
  // With image effects, the UI camera's picture is a texture of its own, which then replaces what the screen shows.
  const Ref<RenderTexture> picture = Graphics::activeTarget();
  if (picture != Screen::target() && picture != uiCamera->targetTexture) {
    maskCamera->targetTexture = picture;
    maskCamera->rect = {0, 0, 1, 1};
  }
  maskCamera->Render();
  // The UI camera's own target and rect are put back, so that a texture borrowed for this picture
  // is not used for the next.
  maskCamera->targetTexture = uiCamera->targetTexture;
  maskCamera->rect = uiCamera->rect;
}

void GuideMaskEffectHelper::CreateMaskCamera() {
  effectRoot = SceneObject::Create("GuideMaskEffect");
  effectRoot->transform().SetParent(uiCamera->transform().parent(), false);
  FollowUICamera();

  maskCamera = effectRoot->AddComponent<Camera>();
  // DrawFocused renders this camera by hand, at the moment when the shade is already down.
  maskCamera->SetEnabled(false);
  maskCamera->CopyFrom(uiCamera);
  maskCamera->depth = kMaskCameraDepth;
  maskCamera->nearClipPlane = kMaskNear;
  maskCamera->farClipPlane = kMaskFar;
  // Clearing would wipe out the UI picture and the shade that the targets are drawn onto.
  maskCamera->clearFlags = CameraClearFlags::Nothing;

  maskUICamera = effectRoot->AddComponent<EventCamera>();
  maskUICamera->eventType = uiUICamera->eventType;
  maskUICamera->allowMultiTouch = uiUICamera->allowMultiTouch;
}

void GuideMaskEffectHelper::Focus() {
  for (const Ref<SceneObject>& target : guideTargetObjArr) {
    if (target) target->GetOrAddComponent<FocusUIObject>();
  }
  const Ref<Shader> _shader = Resourcer::GetShader("Custom/UIGrayMask");
  // The material outlives a change of targets. Without the shader it stays empty, and the targets
  // are still drawn, but over an unshaded picture.
  if (_shader && !maskMat) maskMat = New<Material>(_shader);
}

void GuideMaskEffectHelper::Unfocus() {
  // At once: an object that is focused again in this frame needs a pin that stays.
  for (const Ref<SceneObject>& target : guideTargetObjArr) {
    if (target) DestroyImmediate(target->GetComponent<FocusUIObject>());
  }
}

void GuideMaskEffectHelper::DrawMask() const {
  const Color shade = {0, 0, 0, _alpha};
  if (!drawRect) return Graphics::DrawFullScreenQuad(maskMat, 0, shade, 0.1f);

  std::array<ImmediateVertex, 16> corners;
  auto next = corners.begin();
  const auto cover = [&](float left, float bottom, float right, float top) {
    for (const Vector3 corner : {Vector3{left, bottom, 0}, {left, top, 0}, {right, top, 0}, {right, bottom, 0}}) {
      *next++ = {corner, {}, shade};
    }
  };
  const auto [x, y] = drawPoint;
  // Four strips surround the window without overlapping, so no part is shaded twice. With a window
  // at (0.1, 0.2), 0.1 wide and 0.6 high, they are the full width up to 0.2, the left up to 0.1,
  // the full width from 0.8, and the right from 0.2.
  cover(0, 0, 1, y);
  cover(0, y, x, y + height);
  cover(0, y + height, 1, 1);
  cover(x + width, y, 1, y + height);
  Graphics::DrawImmediate(maskMat, 0, Primitive::Quads, corners);
}

}  // namespace kelt
