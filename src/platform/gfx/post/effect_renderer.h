#pragma once

#include "platform/gfx/cameras/camera.h"
#include "platform/gfx/post/effect_settings.h"
#include "platform/gfx/post/render_context.h"

namespace kelt {

/// Draws one effect for one layer. Derive from PostProcessEffectRenderer<Settings>.
class PostProcessEffectRendererBase {
 public:
  virtual ~PostProcessEffectRendererBase() = default;

  /// Once, before the effect first runs.
  virtual void Init() {}
  virtual DepthTextureMode GetCameraFlags() const { return DepthTextureMode::None; }
  /// Records the commands that fill `context.destination`. When none is recorded, the picture passes unchanged.
  /// An effect of the final pass (`context.uberSheet` is set) fills no destination: it records what it prepares, such
  /// as a blurred pyramid or a lookup texture, and sets its values and keywords on the uber sheet.
  virtual void Render(PostProcessRenderContext& context) = 0;
  /// When the layer goes, and each frame that the effect is off: gives back what it keeps from frame to frame.
  virtual void Release() {}

  /// The layer does this before `Init`.
  void SetSettings(const Ref<PostProcessEffectSettings>& settings) { settings_ = settings; }

 protected:
  Ref<PostProcessEffectSettings> settings_;
};

template <class Settings>
class PostProcessEffectRenderer : public PostProcessEffectRendererBase {
 protected:
  /// As blended for this frame.
  const Settings& settings() const { return static_cast<const Settings&>(*settings_); }
};

}  // namespace kelt
