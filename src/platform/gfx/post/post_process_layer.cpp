/*
 * Blends the volumes' profiles into one settings object for each effect type, picks the renderers
 * that have work, and runs them as a chain over the camera's picture. BeforeRender has to come
 * first in a frame: it fills context_ and due_, and asks for depth and motion vectors while the
 * camera has yet to draw. AfterRender takes the temporal jitter off the projection again, and
 * RenderImage walks due_, handing each output on as the next input. A history reset noted at any
 * time stays set until RenderImage has run.
 */
#include "platform/gfx/post/post_process_layer.h"

#include <algorithm>
#include <cmath>

#include "platform/base/log.h"
#include "platform/base/time.h"
#include "platform/gfx/cameras/camera_render.h"
#include "platform/gfx/graphics.h"
#include "platform/gfx/post/effect_types.h"
#include "platform/gfx/post/post_process_volume.h"
#include "platform/world/content/scenes.h"
#include "platform/world/layers.h"
#include "platform/world/scene_object.h"

namespace kelt {

// Blends again, so that volumes changed since the last frame count. The result is the layer's own
// object, which the next blend resets and writes over, so edits to it do not last.
Ref<PostProcessEffectSettings> PostProcessLayer::GetSettings(std::string_view typeName) {
  BlendVolumes();
  const auto found = std::ranges::find(effects_, PostProcessEffectTypes::Find(typeName), &Effect::type);
  return found == effects_.end() ? nullptr : found->settings;
}

// Entry i of effects_ belongs to entry i of the type list, which ChooseChain relies on to tell
// built-in effects from added ones. Types registered later are appended on the next call. The
// entries point into that list, so its elements must keep their addresses.
void PostProcessLayer::BlendVolumes() {
  const auto& types = PostProcessEffectTypes::all();
  while (effects_.size() < types.size()) effects_.push_back({&types[effects_.size()]});
  // Each blend starts afresh, so that a volume the trigger has left leaves nothing behind.
  for (Effect& effect : effects_) {
    if (!effect.settings) effect.settings = effect.type->createSettings();
    effect.settings->ResetParameters();
  }

  // A copy, since the filtering and sorting below must not touch the shared list of enabled
  // volumes.
  std::vector<PostProcessVolume*> volumes = PostProcessVolume::running();
  std::erase_if(volumes, [&](const PostProcessVolume* volume) {
    return !volume->sharedProfile || !(volumeLayer & Layers::Bit(volume->owner().layer()));
  });
  // Later volumes blend over earlier ones, hence the ascending order; equal priorities keep the
  // order in which they were enabled. NaN compares false with everything, which would break the
  // ordering that the sort requires, so it counts as 0.
  std::ranges::stable_sort(volumes, {}, [](auto* v) { return std::isnan(v->priority) ? 0 : v->priority; });
  for (const PostProcessVolume* volume : volumes) {
    const float influence = volume->InfluenceAt(volumeTrigger);
    if (influence > 0) BlendProfile(*volume->sharedProfile, influence);
  }
}

void PostProcessLayer::BlendProfile(const PostProcessProfile& profile, float influence) {
  for (const Ref<PostProcessEffectSettings>& settings : profile.settings) {
    if (!settings || !settings->active) continue;
    const auto found = std::ranges::find_if(effects_, [&](const Effect& e) { return e.type->Matches(*settings); });
    if (found != effects_.end()) found->settings->BlendTowards(*settings, influence);
  }
}

// The order matters: effects decide whether they run from the blended settings and from the
// context that StartFrame fills, and ChooseChain needs the renderers that PrepareEffects creates.
// Camera::current() must be set.
void PostProcessLayer::BeforeRender() {
  due_.clear();
  BlendVolumes();
  Camera& camera = *Camera::current();
  StartFrame(camera);
  PrepareEffects();
  ChooseChain();
  for (PostProcessEffectRendererBase* renderer : due_) {
    if (renderer->GetCameraFlags() != DepthTextureMode::None) CameraRender::RequestDepthTexture();
  }
  // The effects that follow each pixel from the frame before learn how far the renderers that moved went. After a cut
  // there is no frame before to follow.
  const bool follows = std::ranges::any_of(due_, [&](PostProcessEffectRendererBase* renderer) {
    return renderer == &temporal_ || renderer == DueRenderer("MotionBlur");
  });
  if (follows && !context_.historyReset) {
    CameraRender::RequestMotionVectors(context_.previousViewProjection, context_.viewProjection);
  }
  // Comes after StartFrame, so that viewProjection was taken before this frame's jitter went into
  // the projection.
  if (antialiasingMode == PostProcessAntialiasing::Temporal) {
    temporal_.settings = temporalAntialiasing;
    temporal_.ConfigureJitteredProjection(context_, camera);
  }
}

void PostProcessLayer::AfterRender() {
  // Whatever the mode is now: it may have changed while the camera drew.
  temporal_.ResetProjection(*Camera::current());
}

void PostProcessLayer::StartFrame(Camera& camera) {
  context_.camera = &camera;
  context_.screenWidth = camera.pixelWidth();
  context_.screenHeight = camera.pixelHeight();
  const double now = Time::realtimeSinceStartup();
  // The first frame has no earlier time to measure from, so its delta is 0.
  context_.deltaTime = lastFrameTime_ < 0 ? 0 : static_cast<float>(now - lastFrameTime_);
  if (lastFrameTime_ >= 0) ++context_.frameCount;
  lastFrameTime_ = now;
  const Vector3 position = camera.transform().position();
  // Written as a negated <= so that a NaN distance also counts as a cut. With the default of 10, a
  // move of exactly 10 keeps the history and 10.1 drops it.
  if (lastCameraPosition_ && !(Vector3::Distance(position, *lastCameraPosition_) <= historyResetDistance)) {
    context_.historyReset = true;
  }
  lastCameraPosition_ = position;
  // What was kept is of the last frame drawn, and the renderers' own motion is from the frame before: after frames in
  // which the camera or the layer was off, the two no longer meet.
  const int frame = Time::frameCount();
  // Last drawn in frame 7: in frame 8 the test is 7 < 7 and the history stays, in frame 9 it is 7
  // < 8 and the history goes.
  if (lastDrawnFrame_ >= 0 && lastDrawnFrame_ < frame - 1) context_.historyReset = true;
  lastDrawnFrame_ = frame;
  // The old matrix must be saved before the next line overwrites it.
  context_.previousViewProjection = context_.viewProjection;
  context_.viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
  // With both matrices equal, following a pixel back finds no camera motion across the cut.
  if (context_.historyReset) context_.previousViewProjection = context_.viewProjection;
}

void PostProcessLayer::PrepareEffects() {
  for (Effect& effect : effects_) {
    if (!effect.type->createRenderer) continue;
    if (!effect.settings->IsEnabledAndSupported(context_)) {
      // The renderer object is kept after its release, so an effect that comes back on reuses it
      // without a second Init.
      if (effect.renderer) effect.renderer->Release();
      continue;
    }
    const bool isNew = !effect.renderer;
    if (isNew) effect.renderer = effect.type->createRenderer();
    effect.renderer->SetSettings(effect.settings);
    // Only after SetSettings, so that Init can already read the settings.
    if (isNew) effect.renderer->Init();
  }
}

PostProcessEffectRendererBase* PostProcessLayer::DueRenderer(std::string_view typeName) {
  const auto found = std::ranges::find(effects_, PostProcessEffectTypes::Find(typeName), &Effect::type);
  // A renderer outlives the frames in which its effect runs, so its existence alone does not make
  // it due.
  if (found == effects_.end() || !found->renderer || !found->settings->IsEnabledAndSupported(context_)) return nullptr;
  return found->renderer.get();
}

void PostProcessLayer::ChooseChain() {
  const auto add = [&](PostProcessEffectRendererBase* renderer) {
    if (renderer) due_.push_back(renderer);
  };
  add(DueRenderer("AmbientOcclusion"));
  add(DueRenderer("ScreenSpaceReflections"));
  if (antialiasingMode == PostProcessAntialiasing::Temporal) {
    add(&temporal_);
  } else {
    temporal_.Release();
  }
  add(DueRenderer("DepthOfField"));
  add(DueRenderer("MotionBlur"));

  // These effects share one pass: they are collected in uber_ and add at most one entry to the
  // chain.
  uber_.effects.clear();
  for (const std::string_view name :
       {"AutoExposure", "Bloom", "ChromaticAberration", "LensDistortion", "ColorGrading", "Vignette", "Grain"}) {
    if (PostProcessEffectRendererBase* renderer = DueRenderer(name)) uber_.effects.push_back(renderer);
  }
  if (uber_.ChangesThePicture(*context_.camera)) add(&uber_);

  const std::size_t builtins = PostProcessEffectTypes::builtinCount();
  // The built-in types come first in effects_, so what follows are the effects that a game added,
  // in the order of registration.
  for (std::size_t i = builtins; i < effects_.size(); ++i) {
    const Effect& effect = effects_[i];
    if (effect.renderer && effect.settings->IsEnabledAndSupported(context_)) add(effect.renderer.get());
  }

  if (antialiasingMode == PostProcessAntialiasing::FastApproximate) add(&fastApproximateAntialiasing);
  if (antialiasingMode == PostProcessAntialiasing::SubpixelMorphological) {
    add(&subpixelMorphologicalAntialiasing);
  } else {
    subpixelMorphologicalAntialiasing.Release();
  }
}

// With A, B and C due, A draws source into a first target, B draws that into a second, and C draws
// straight into destination. An empty chain would leave destination unwritten, which is why
// wantsImage is false then.
void PostProcessLayer::RenderImage(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) {
  context_.sourceFormat = source->format();
  context_.motionVectors = CameraRender::motionVectors();
  Ref<RenderTexture> input = source;
  // Owns the temporary target that input refers to until the next effect has read it.
  ScopedTarget held;
  for (std::size_t i = 0; i < due_.size(); ++i) {
    // This comes before the temporal case, so a temporal pass that ends the chain also goes
    // through Run and writes to destination.
    if (i + 1 == due_.size()) {
      Run(*due_[i], input, destination);
      break;
    }
    if (due_[i] == &temporal_) {
      // The history is the picture, so that the next effect reads it where it is.
      input = RunTemporal(input);
      held = ScopedTarget();
      continue;
    }
    ScopedTarget output(source->width(), source->height(), 0, source->format());
    Run(*due_[i], input, output);
    input = output.get();
    // Replaces the previous target only now, after Run has read from it.
    held = std::move(output);
  }
  context_.historyReset = false;
  context_.motionVectors = nullptr;
}

Ref<RenderTexture> PostProcessLayer::RunTemporal(const Ref<RenderTexture>& source) {
  context_.source = source;
  context_.destination = {};
  Ref<RenderTexture> resolved;
  const bool ran = Guarded([&] {
    resolved = temporal_.Resolve(context_);
    context_.command.Execute();
  });
  // Also after a failure, so that half-recorded commands do not run with the next effect.
  context_.command.Clear();
  return ran && resolved ? resolved : source;
}

void PostProcessLayer::Run(PostProcessEffectRendererBase& renderer, const Ref<RenderTexture>& source,
                           const Ref<RenderTexture>& destination) {
  context_.source = source;
  context_.destination = destination;
  const bool ran = Guarded([&] {
    renderer.Render(context_);
    context_.command.Execute();
  });
  // An effect that failed or recorded nothing passes the picture on unchanged, so the chain goes
  // on. The commands must be counted before they are cleared.
  if (!ran || context_.command.commands().empty()) Graphics::Blit(source, destination);
  context_.command.Clear();
}

void PostProcessLayer::OnCreate() {
  // Whatever the loaded scene shows is another picture, also where the camera stays.
  Scenes::sceneLoaded().Add(this, [this](const std::string&, int) { ResetHistory(); });
}

void PostProcessLayer::OnDestroy() {
  // The handler captures this, so it must not outlive the layer.
  Scenes::sceneLoaded().Remove(this);
  for (const Effect& effect : effects_) {
    if (effect.renderer) effect.renderer->Release();
    DestroyImmediate(effect.settings);
  }
  for (PostProcessEffectRendererBase* renderer : std::initializer_list<PostProcessEffectRendererBase*>{
           &uber_, &temporal_, &fastApproximateAntialiasing, &subpixelMorphologicalAntialiasing}) {
    renderer->Release();
  }
  context_.propertySheets.Release();
}

}  // namespace kelt
