#include "platform/gfx/post/post_process_layer.h"

#include <algorithm>
#include <cmath>

#include "platform/base/log.h"
#include "platform/gfx/cameras/camera_render.h"
#include "platform/gfx/graphics.h"
#include "platform/gfx/post/effect_types.h"
#include "platform/gfx/post/post_process_volume.h"
#include "platform/world/layers.h"
#include "platform/world/scene_object.h"

namespace kelt {

Ref<PostProcessEffectSettings> PostProcessLayer::GetSettings(std::string_view typeName) {
  BlendVolumes();
  const auto found = std::ranges::find(effects_, PostProcessEffectTypes::Find(typeName), &Effect::type);
  return found == effects_.end() ? nullptr : found->settings;
}

void PostProcessLayer::BlendVolumes() {
  const auto& types = PostProcessEffectTypes::all();
  while (effects_.size() < types.size()) effects_.push_back({&types[effects_.size()]});
  for (Effect& effect : effects_) {
    if (!effect.settings) effect.settings = effect.type->createSettings();
    effect.settings->ResetParameters();
  }

  std::vector<PostProcessVolume*> volumes = PostProcessVolume::running();
  std::erase_if(volumes, [&](const PostProcessVolume* volume) {
    return !volume->sharedProfile || !(volumeLayer & Layers::Bit(volume->owner().layer()));
  });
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

void PostProcessLayer::BeforeRender() {
  due_.clear();
  BlendVolumes();
  Camera& camera = *Camera::current();
  context_.camera = &camera;
  context_.screenWidth = camera.pixelWidth();
  context_.screenHeight = camera.pixelHeight();

  for (Effect& effect : effects_) {
    if (!effect.type->createRenderer || !effect.settings->IsEnabledAndSupported(context_)) continue;
    const bool isNew = !effect.renderer;
    if (isNew) effect.renderer = effect.type->createRenderer();
    effect.renderer->SetSettings(effect.settings);
    if (isNew) effect.renderer->Init();
    if (effect.renderer->GetCameraFlags() != DepthTextureMode::None) CameraRender::RequestDepthTexture();
    due_.push_back(effect.renderer.get());
  }
}

void PostProcessLayer::RenderImage(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) {
  context_.sourceFormat = source->format();
  ScopedTarget latest;
  for (PostProcessEffectRendererBase* renderer : due_) {
    const Ref<RenderTexture> input = latest.get() ? latest.get() : source;
    if (renderer == due_.back()) return Run(*renderer, input, destination);
    ScopedTarget output(source->width(), source->height(), 0, source->format());
    Run(*renderer, input, output);
    latest = std::move(output);
  }
}

void PostProcessLayer::Run(PostProcessEffectRendererBase& renderer, const Ref<RenderTexture>& source,
                           const Ref<RenderTexture>& destination) {
  context_.source = source;
  context_.destination = destination;
  const bool ran = Guarded([&] {
    renderer.Render(context_);
    context_.command.Execute();
  });
  if (!ran || context_.command.commands().empty()) Graphics::Blit(source, destination);
  context_.command.Clear();
}

void PostProcessLayer::OnDestroy() {
  for (const Effect& effect : effects_) DestroyImmediate(effect.settings);
  context_.propertySheets.Release();
}

}  // namespace kelt
