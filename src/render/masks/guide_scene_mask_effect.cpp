/*
 * Renders the scene a second time into a shared texture, as a shade with only the target in its
 * colours, and lays that over the UI camera's picture. OnCreate borrows the scene's camera and
 * makes a copy to render with, AfterRender fills the texture, and DoPostRender draws it.
 * ReleaseScene gives back the target's layer and the camera's event mask, on a stop as well as on
 * destruction.
 */
#include "render/masks/guide_scene_mask_effect.h"

#include "app/util/util.h"
#include "assets/resourcer.h"
#include "platform/base/log.h"
#include "platform/gfx/graphics.h"
#include "platform/gfx/shading/material.h"
#include "platform/gui/events/event_camera.h"
#include "platform/world/layers.h"
#include "render/masks/guide_main_camera.h"
#include "render/masks/render_texture_mgr.h"
#include "ui/ui_util.h"

namespace kelt {
namespace {

constexpr int kDisplayMask = Layers::Bit(GuideSceneMaskEffect::DISPLAY_LAYER);
constexpr Color kShade = {0, 0, 0, 0.8f};

Ref<GuideSceneMaskEffect> running;

}  // namespace

const Ref<GuideSceneMaskEffect>& GuideSceneMaskEffect::instance() { return running; }

void GuideSceneMaskEffect::ApplyGuideSceneMaskEffect(const Ref<SceneObject>& target, bool useGreyMask) {
  if (!running) running = Camera::main()->owner().AddComponent<GuideSceneMaskEffect>();
  running->InitEffect(target, useGreyMask);
}

void GuideSceneMaskEffect::StopGuideSceneMaskEffect() {
  if (!running) return;
  // Left to the end of the frame, this would undo a mask that is started before then.
  running->ReleaseScene();
  // Destruction waits, so disabling is what takes the drawing off the post-render chain now.
  running->SetEnabled(false);
  Destroy(std::exchange(running, nullptr));
}

void GuideSceneMaskEffect::OnCreate() {
  sd = Resourcer::GetShader("DepthOnly");
  if (const Ref<Shader> cutout = Resourcer::GetShader("Shader/MaskWithCutoutTex")) {
    cutoutMaskMat = New<Material>(cutout);
  }
  cacheCamera = GuideMainCamera::current();
  formerEventMask_ = std::exchange(cacheCamera->eventMask, kDisplayMask);
  // The target is moved to this layer, and would vanish from the scene if the camera did not draw
  // it.
  cacheCamera->cullingMask |= kDisplayMask;

  CopyCamera = SceneObject::Create("xx")->AddComponent<Camera>();
  CopyCamera->SetEnabled(false);
  CopyCamera->transform().SetParent(cacheCamera->transform().parent(), false);
  // Without a parent it would end with the scene, which the camera may outlive.
  if (cacheCamera->owner().keptAcrossScenes()) CopyCamera->owner().KeepAcrossScenes();
}

void GuideSceneMaskEffect::OnEnable() {
  AddPostRenderEffect(*UIUtil::GetMainUICamera()->camera(), Priority::GuideSceneMaskEffect);
}

void GuideSceneMaskEffect::OnDestroy() {
  // After a stop, the target and cacheCamera are already empty. This call is for a component that
  // is destroyed along with its object.
  ReleaseScene();
  Destroy(cutoutMaskMat);
  if (CopyCamera) Destroy(&CopyCamera->owner());
}

void GuideSceneMaskEffect::AfterRender() {
  if (!cacheCamera || !CopyCamera || !cutoutMaskMat) return;
  // Copying comes first, since it would overwrite the target, masks and clear settings chosen
  // below.
  CopyCamera->CopyFrom(cacheCamera);
  CopyCamera->targetTexture = RenderTextureMgr::instance()->CreateScreenBlurRT();
  // The texture is set for each render, because a change of screen size replaces it.
  cutoutMaskMat->SetMainTexture(CopyCamera->targetTexture);

  // The rest of the scene leaves only its depth, so that it still hides what it hid of the target.
  CopyCamera->cullingMask = sd ? cacheCamera->cullingMask & ~kDisplayMask : 0;
  CopyCamera->clearFlags = CameraClearFlags::SolidColor;
  CopyCamera->backgroundColor = kShade;
  CopyCamera->depthTextureMode = DepthTextureMode::Depth;
  // Without sd the culling mask is 0, so this pass only fills the texture with the shade.
  CopyCamera->RenderWithShader(sd, "RenderType");

  CopyCamera->cullingMask = kDisplayMask;
  // The shade and the depth of the first pass have to stay for the target to be drawn against.
  CopyCamera->clearFlags = CameraClearFlags::Nothing;
  CopyCamera->Render();
}

void GuideSceneMaskEffect::DoPostRender() {
  if (cutoutMaskMat) Graphics::DrawFullScreenQuad(cutoutMaskMat, 0, Color::White(), 0.1f);
}

void GuideSceneMaskEffect::InitEffect(const Ref<SceneObject>& target, bool greyMask) {
  useGreyMask = greyMask;
  Log::Info("{}", target ? target->ToString() : "null");
  SetTarget(target);
}

void GuideSceneMaskEffect::SetTarget(const Ref<SceneObject>& target) {
  // The old target is reset before the new one is moved. In the other order, choosing the same
  // target again would leave it on layer 0.
  Util::RecursiveSetLayer(std::exchange(targetObj, target), 0);
  Util::RecursiveSetLayer(targetObj, DISPLAY_LAYER);
}

void GuideSceneMaskEffect::ReleaseScene() {
  SetTarget(nullptr);
  // Emptying cacheCamera makes the mask go back only once. If a new effect starts before the old
  // one is destroyed, the old one's OnDestroy finds no camera and leaves the new event mask alone.
  if (const Ref<Camera> camera = std::exchange(cacheCamera, nullptr)) camera->eventMask = formerEventMask_;
}

}  // namespace kelt
