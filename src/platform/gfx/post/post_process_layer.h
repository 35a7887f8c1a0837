#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/gfx/cameras/render_hooks.h"
#include "platform/gfx/post/effect_renderer.h"
#include "platform/gfx/post/post_process_profile.h"
#include "platform/world/component.h"

namespace kelt {

struct PostProcessEffectType;

/// Kept as a setting; none of the modes draws.
enum class PostProcessAntialiasing { None, FastApproximate, SubpixelMorphological, Temporal };

/// Beside a camera: blends the volumes each frame and runs the effects that they enable on the camera's picture.
class PostProcessLayer final : public Component, public CameraHooks, public ImageHook {
 public:
  /// A layer also works without this.
  void Init(const Ref<PostProcessResources>& resources) { resources_ = resources; }
  const Ref<PostProcessResources>& resources() const { return resources_; }

  /// The settings of the named type as the volumes blend now; empty for an unknown type.
  Ref<PostProcessEffectSettings> GetSettings(std::string_view typeName);

  /// Where distances to volumes are measured from.
  Ref<Transform> volumeTrigger;
  /// The layers of the volumes that count.
  int volumeLayer = 0;
  PostProcessAntialiasing antialiasingMode = PostProcessAntialiasing::None;

  void BeforeRender() override;
  bool wantsImage() const override { return !due_.empty(); }
  void RenderImage(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) override;

 private:
  struct Effect {
    const PostProcessEffectType* type;
    Ref<PostProcessEffectSettings> settings;
    std::unique_ptr<PostProcessEffectRendererBase> renderer;
  };

  void OnDestroy() override;
  void BlendVolumes();
  void BlendProfile(const PostProcessProfile& profile, float influence);
  void Run(PostProcessEffectRendererBase& renderer, const Ref<RenderTexture>& source,
           const Ref<RenderTexture>& destination);

  Ref<PostProcessResources> resources_;
  std::vector<Effect> effects_;
  std::vector<PostProcessEffectRendererBase*> due_;
  PostProcessRenderContext context_;
};

}  // namespace kelt
