#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/gfx/cameras/render_hooks.h"
#include "platform/gfx/post/antialiasing/fast_approximate_antialiasing.h"
#include "platform/gfx/post/antialiasing/subpixel_morphological_antialiasing.h"
#include "platform/gfx/post/antialiasing/temporal_antialiasing.h"
#include "platform/gfx/post/effect_renderer.h"
#include "platform/gfx/post/post_process_profile.h"
#include "platform/gfx/post/uber_pass.h"
#include "platform/world/component.h"

namespace kelt {

struct PostProcessEffectType;

enum class PostProcessAntialiasing { None, FastApproximate, SubpixelMorphological, Temporal };

/// Beside a camera: blends the volumes each frame and runs the effects that they enable on the camera's picture. The
/// picture goes through ambient occlusion, screen-space reflections, the temporal antialiasing, depth of field and
/// motion blur, then the final pass of the built-in effects that only change colours and coordinates, then the effects
/// that a game adds, in the order they were added, and last the fast approximate or subpixel morphological
/// antialiasing. Each effect that is off adds nothing.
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
  /// The settings of antialiasing modes 1 and 2.
  FastApproximateAntialiasing fastApproximateAntialiasing;
  SubpixelMorphologicalAntialiasing subpixelMorphologicalAntialiasing;
  /// For antialiasing mode 3.
  TemporalAntialiasingSettings temporalAntialiasing;

  /// A camera that moves farther than this in world units from one frame to the next has cut to another picture, as
  /// after a teleport, and the effects that blend with earlier frames start again. So they do when a scene is loaded,
  /// and when the camera draws again after frames in which it or this layer was off.
  float historyResetDistance = 10;

  /// After a cut: the effects that blend with earlier frames start again from this one.
  void ResetHistory() { context_.historyReset = true; }

  void BeforeRender() override;
  void AfterRender() override;
  bool wantsImage() const override { return !due_.empty(); }
  void RenderImage(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) override;

 private:
  struct Effect {
    const PostProcessEffectType* type;
    Ref<PostProcessEffectSettings> settings;
    std::unique_ptr<PostProcessEffectRendererBase> renderer;
  };

  void OnCreate() override;
  void OnDestroy() override;
  void BlendVolumes();
  void StartFrame(Camera& camera);
  /// Brings the renderers of the effects that run this frame up to date, and releases those of the others.
  void PrepareEffects();
  void ChooseChain();
  PostProcessEffectRendererBase* DueRenderer(std::string_view typeName);
  void BlendProfile(const PostProcessProfile& profile, float influence);
  void Run(PostProcessEffectRendererBase& renderer, const Ref<RenderTexture>& source,
           const Ref<RenderTexture>& destination);
  /// Gives the picture that the temporal antialiasing resolved, or the source when it failed.
  Ref<RenderTexture> RunTemporal(const Ref<RenderTexture>& source);

  Ref<PostProcessResources> resources_;
  std::vector<Effect> effects_;
  /// This frame's chain, in the order it draws.
  std::vector<PostProcessEffectRendererBase*> due_;
  PostProcessRenderContext context_;
  UberPass uber_;
  TemporalAntialiasing temporal_;
  double lastFrameTime_ = -1;
  std::optional<Vector3> lastCameraPosition_;
  int lastDrawnFrame_ = -1;
};

}  // namespace kelt
