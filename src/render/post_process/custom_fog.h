#pragma once

#include "platform/gfx/post/effect_renderer.h"

namespace kelt::effects {

/// Fog that lies in the low parts of the world.
struct CustomFog final : PostProcessEffectSettings {
  Parameter<Color> color{this, Color::White()};
  /// It has this density up to `heightStart`, and thins out to nothing at `heightEnd`.
  Parameter<float> heightDensity{this, 0.2f};
  Parameter<float> heightStart{this, 10};
  Parameter<float> heightEnd{this, 12};

  bool IsEnabledAndSupported(const PostProcessRenderContext&) const override { return enabled && heightDensity > 0; }
};

/// Works the fog out from the depth texture, and lays it over the picture.
class CustomFogRenderer final : public PostProcessEffectRenderer<CustomFog> {
 public:
  void Init() override;
  DepthTextureMode GetCameraFlags() const override { return DepthTextureMode::Depth; }
  void Render(PostProcessRenderContext& context) override;

 private:
  enum Pass { FogCalculation, Combine };

  Ref<Shader> _shader;
};

}  // namespace kelt::effects
