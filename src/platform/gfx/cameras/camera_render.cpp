/*
 * Takes one camera through a render: hooks, shadows, optional depth and motion textures, the
 * scene, and image effects. `Run` puts a `CameraRender` on the stack, and these link up through
 * `outer_` into a chain whose head is `innermost_`, so that a hook can start another render and
 * the static methods find the one in progress. The scene goes straight to the target, or first
 * into `picture_` when image hooks or smoothing need a texture between. The destructor unlinks the
 * render and puts back the outer depth texture.
 */
#include "platform/gfx/cameras/camera_render.h"

#include <algorithm>

#include "platform/gfx/cameras/camera.h"
#include "platform/gfx/cameras/motion_vectors.h"
#include "platform/gfx/cameras/render_hooks.h"
#include "platform/gfx/cameras/sky_box.h"
#include "platform/gfx/debug/gizmo_canvas.h"
#include "platform/gfx/device/graphics_device.h"
#include "platform/gfx/lighting/projector.h"
#include "platform/gfx/lighting/quality_settings.h"
#include "platform/gfx/lighting/render_settings.h"
#include "platform/gfx/renderers/drawable_index.h"
#include "platform/gfx/renderers/renderer.h"
#include "platform/gfx/screen.h"
#include "platform/world/layers.h"
#include "platform/world/running_components.h"
#include "platform/world/scene_object.h"

namespace kelt {
namespace {

constexpr int kDepthBits = 24;
// Hooks that make a new camera for each render would otherwise nest without end.
constexpr int kMaxNesting = 16;

PropertyId DepthTextureId() {
  static const PropertyId id = "_CameraDepthTexture";
  return id;
}

// Allocated and not deleted, so it still exists while other statics are destroyed at exit.
RunningComponents<WillRenderHook>& WillRenderHooks() {
  static auto& hooks = *new RunningComponents<WillRenderHook>();
  return hooks;
}

// No hook runs between collecting and drawing, so one list serves all cameras, nested or not.
DrawList& SharedDrawList() {
  static DrawList list;
  return list;
}

void CallCameraHooks(Camera& camera, void (CameraHooks::*hook)()) {
  camera.owner().ForEachComponent<CameraHooks>([&](CameraHooks& hooks) {
    // `CameraHooks` is not itself a `Component`, hence the cast across. The state is checked just
    // before the call, as an earlier hook may have disabled this one.
    if (dynamic_cast<Component&>(hooks).isActiveAndEnabled()) Guarded([&] { (hooks.*hook)(); });
  });
}

// Rounds the edges, not the size, so that neighbours meet. Areas from 0 to 100.4 and from 100.4 to
// 200.8 become 100 and 101 wide; rounding the widths would give 100 twice and leave a column bare.
Viewport Rounded(Rect area) {
  const int x = RoundToInt(area.x), y = RoundToInt(area.y);
  return {x, y, RoundToInt(area.xMax()) - x, RoundToInt(area.yMax()) - y};
}

Ref<Material> SkyOf(const Camera& camera) {
  const Ref<SkyBox> own = camera.GetComponent<SkyBox>();
  return own && own->enabled() && own->material ? own->material : RenderSettings::skybox;
}

}  // namespace

// The first call creates the watcher.
void CameraRender::Install() { WillRenderHooks(); }

Camera* CameraRender::current() { return innermost_ ? &innermost_->camera_ : nullptr; }

void CameraRender::RequestMotionVectors(const Matrix4x4& previousViewProjection, const Matrix4x4& viewProjection) {
  // Depth is needed as well, because the motion of what stands still is worked out from it. If
  // several hooks ask, the views of the last one count. Needs a render in progress.
  innermost_->depthRequested_ = true;
  innermost_->motionViews_.emplace(previousViewProjection, viewProjection);
}

Ref<RenderTexture> CameraRender::motionVectors() { return innermost_ ? innermost_->motionVectors_.get() : nullptr; }

void CameraRender::Run(Camera& camera, const ShaderReplacement& replacement) {
  int nesting = 0;
  for (const CameraRender* render = innermost_; render; render = render->outer_) {
    // Looks through the whole chain, so A inside B inside A is refused too. With sixteen renders
    // in progress, a seventeenth is refused.
    if (&render->camera_ == &camera || ++nesting == kMaxNesting) {
      return Log::Error("Camera \"{}\" cannot render from inside its own rendering", camera.name());
    }
  }
  // The temporary lasts until `Render` returns or throws, and its destructor then restores the
  // state. Without a device, no hooks run either.
  if (GraphicsDevice::Open()) CameraRender(camera, replacement).Render();
}

CameraRender::CameraRender(Camera& camera, const ShaderReplacement& replacement)
    : camera_(camera), replacement_(replacement), outer_(std::exchange(innermost_, this)) {}

CameraRender::~CameraRender() {
  // The members are released only after this body, so the global stops naming the depth texture
  // before that goes away.
  if (depthTexture_.get()) Shader::globals().SetTexture(DepthTextureId(), outerDepthTexture_);
  innermost_ = outer_;
}

void CameraRender::Render() {
  CallCameraHooks(camera_, &CameraHooks::BeforeRender);
  // A hook may destroy the camera, so it is checked again after each round of hooks.
  if (camera_.alive()) CallWillRenderHooks();
  if (!camera_.alive()) return;

  // View, target and viewport are read only now, so that changes made by the hooks above count for
  // this frame.
  view_ = {camera_.worldToCameraMatrix(), camera_.projectionMatrix()};
  target_ = camera_.targetTexture ? camera_.targetTexture : Screen::target();
  viewport_ = Rounded(camera_.pixelRect());
  Pipeline::scope() = {
      .surface = {target_, viewport_},
      .camera = {camera_.cameraToWorldMatrix().GetColumn(3).xyz(),
                 {camera_.nearClipPlane, camera_.farClipPlane, camera_.aspect(), camera_.orthographic ? 1.0f : 0.0f}}};

  if (target_->Create() && viewport_.width > 0 && viewport_.height > 0) {
    FindImageHooks();
    // A replacement draws something other than the picture, such as a map of its own.
    if (!replacement_.shader) shadows_.Draw(camera_);
    // Depth, motion and scene all draw from this one collection. A hook called before `DrawScene`
    // ends could start a nested render and refill the list.
    SharedDrawList().Collect(camera_, view_, replacement_);
    if (depthRequested_ || camera_.depthTextureMode != DepthTextureMode::None) DrawDepthTexture();
    if (motionViews_ && !replacement_.shader) DrawMotionVectors();
    ChoosePicture();
    DrawScene();
    // Without image hooks the picture exists only for smoothing and is done. Otherwise it waits
    // for `RunImageHooks`, after the `AfterRender` hooks.
    if (picture_.get() && imageHooks_.empty()) CopyOut(picture_);
  }
  // Also when nothing could be drawn: a hook may have to give back what it took before.
  CallCameraHooks(camera_, &CameraHooks::AfterRender);
  if (!imageHooks_.empty()) RunImageHooks();
}

void CameraRender::CallWillRenderHooks() {
  const FrustumPlanes planes = camera_.frustumPlanes();
  WillRenderHooks().ForEach([&](WillRenderHook& hook) {
    const Ref<Renderer> renderer = dynamic_cast<Component&>(hook).GetComponent<Renderer>();
    // The camera is checked for each hook, because the one before may have destroyed it.
    if (renderer && camera_.alive() && DrawableIndex::instance().IsVisible(*renderer, planes, camera_.cullingMask)) {
      hook.WillRenderObject(camera_);
    }
  });
}

void CameraRender::FindImageHooks() {
  for (Component* component : camera_.owner().components()) {
    const auto* const hook = dynamic_cast<ImageHook*>(component);
    if (hook && component->isActiveAndEnabled() && hook->wantsImage()) imageHooks_.emplace_back(component);
  }
}

void CameraRender::DrawDepthTexture() {
  depthTexture_ = ScopedTarget(viewport_.width, viewport_.height, kDepthBits, RenderTextureFormat::Depth);
  // The guard confines the change of target to this method: `DrawScene` draws into whatever target
  // is active.
  const PipelineGuard guard;
  Graphics::SetActiveTarget(depthTexture_);
  Pipeline::Clear(true, false, {});
  SharedDrawList().DrawOpaque();
  // Kept for the destructor, so that an outer render gets its own depth texture back.
  outerDepthTexture_ = Shader::globals().GetTexture(DepthTextureId());
  Shader::globals().SetTexture(DepthTextureId(), depthTexture_);
}

void CameraRender::DrawMotionVectors() {
  const DrawList& list = SharedDrawList();
  // What stands still moves only with the camera, which the effects work out from the depth.
  if (!list.anyOpaqueMoved()) return;
  static const PropertyId previousId = "_MotionPreviousViewProjection", currentId = "_MotionViewProjection";
  static PropertyBlock views;
  views.SetMatrix(previousId, motionViews_->first);
  views.SetMatrix(currentId, motionViews_->second);
  motionVectors_ = ScopedTarget(viewport_.width, viewport_.height, 0, RenderTextureFormat::ARGBHalf);
  const PipelineGuard guard;
  Graphics::SetActiveTarget(motionVectors_);
  // Zero, meaning no motion, remains wherever no moved object is drawn.
  Pipeline::Clear(false, true, {0, 0, 0, 0});
  list.DrawOpaqueMoved(*MotionVectorShader(), views);
}

void CameraRender::ChoosePicture() {
  // The quality setting applies to the screen alone; a target texture brings its own sample count.
  const bool smoothsScreen = !camera_.targetTexture && camera_.allowMSAA && QualitySettings::antiAliasing > 1;
  if (imageHooks_.empty() && !smoothsScreen) return;
  const bool half = target_->format() == RenderTextureFormat::ARGBHalf;
  picture_ = ScopedTarget(viewport_.width, viewport_.height, kDepthBits,
                          half ? RenderTextureFormat::ARGBHalf : RenderTextureFormat::Default,
                          smoothsScreen ? QualitySettings::antiAliasing : target_->antiAliasing());

  // What the camera does not clear shows through, and goes through its hooks too.
  if (camera_.clearFlags == CameraClearFlags::Depth || camera_.clearFlags == CameraClearFlags::Nothing) {
    const Vector2 size = {static_cast<float>(target_->width()), static_cast<float>(target_->height())};
    // Takes only the viewport's part, in fractions. A viewport 400 wide at x = 400 on a target of
    // 800 by 600 gives 0.5, 0, 0.5, 1.
    CopyOverSurface(target_, {picture_},
                    {viewport_.x / size.x, viewport_.y / size.y, viewport_.width / size.x, viewport_.height / size.y});
  }
  Graphics::SetActiveTarget(picture_);
  // The target's depth is not copied along, and with `Nothing` the scene clears no depth itself,
  // so the new buffer must be cleared here.
  Pipeline::Clear(true, false, {});
}

void CameraRender::DrawScene() {
  const CameraClearFlags flags = camera_.clearFlags;
  const bool clearsColor = flags == CameraClearFlags::Skybox || flags == CameraClearFlags::SolidColor;
  // `Skybox` clears the colour too, since there may turn out to be no sky material.
  Pipeline::Clear(flags != CameraClearFlags::Nothing, clearsColor, camera_.backgroundColor);

  const DrawList& list = SharedDrawList();
  // The order matters: projectors light the opaque objects, the sky fills in behind, and
  // transparent objects blend over both.
  list.DrawOpaque();
  if (!replacement_.shader) {
    for (const Projector* projector : Projector::running()) {
      if (camera_.cullingMask & Layers::Bit(projector->owner().layer())) list.DrawProjection(*projector);
    }
    if (const Ref<Material> sky = flags == CameraClearFlags::Skybox ? SkyOf(camera_) : nullptr) DrawSkyBox(*sky);
  }
  list.DrawTransparent();
  GizmoCanvas::DrawFor(camera_);
}

void CameraRender::DrawSkyBox(Material& sky) {
  // Parallel rays would all meet the sky in one spot.
  const View view = {view_.worldToCamera, camera_.orthographic
                                              ? Matrix4x4::Perspective(camera_.fieldOfView, camera_.aspect(), 1, 2)
                                              : view_.projection};
  const DrawItem item = {.mesh = &Pipeline::FullScreenTriangle(), .material = &sky};
  Pipeline::Draw({.item = item, .view = view, .shader = sky.ShaderForDrawing()});
}

// Only then may the last image hook draw into the target directly; otherwise it could paint
// outside the viewport.
bool CameraRender::coversTarget() const { return viewport_ == Viewport{0, 0, target_->width(), target_->height()}; }

void CameraRender::CopyOut(const Ref<RenderTexture>& picture) { CopyOverSurface(picture, {target_, viewport_}); }

void CameraRender::RunImageHooks() {
  ScopedTarget source = std::move(picture_);
  for (const Ref<Component>& component : imageHooks_) {
    if (!target_ || !source.get()) return;
    // Hooks were collected before the scene was drawn, and may have been destroyed or disabled
    // since.
    if (!component || !component->isActiveAndEnabled()) continue;
    // With two hooks and a full viewport, the first draws into a new texture and the second into
    // the target, which saves a copy. With a partial viewport both draw into textures and
    // `CopyOut` places the result.
    const bool finishes = component == imageHooks_.back() && coversTarget();
    ScopedTarget next =
        finishes ? ScopedTarget() : ScopedTarget(source->width(), source->height(), 0, source->format());
    const Ref<RenderTexture> destination = finishes ? target_ : next.get();

    // A hook that fails, or draws nothing, leaves the picture as it was.
    Graphics::SetActiveTarget(destination);
    const int64_t drawsBefore = Graphics::stats().drawCalls;
    const bool ran = Guarded([&] { dynamic_cast<ImageHook&>(*component).RenderImage(source, destination); });
    // An unchanged draw count means that the hook drew nothing. The next hook then gets the same
    // source, and after the last one `CopyOut` covers whatever is in the target.
    if (!ran || Graphics::stats().drawCalls == drawsBefore) continue;
    if (finishes) return;
    source = std::move(next);
  }
  CopyOut(source);
}

}  // namespace kelt
