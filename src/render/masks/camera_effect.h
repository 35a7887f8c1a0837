#pragma once

#include "platform/gfx/cameras/render_hooks.h"
#include "platform/world/component.h"

namespace kelt {

class Material;
class Shader;

/// Sends a shock wave out from the middle of its camera's picture each time it is enabled, and then disables itself.
class CameraEffect final : public Component, public ImageHook {
 public:
  Ref<Shader> shader;
  /// The ripples' phase per unit of distance and per second, and their strength. All are read when it is enabled.
  float distanceFactor = 60;
  float timeFactor = -30;
  float totalFactor = 8;
  /// In picture heights.
  float waveWidth = 0.3f;
  /// Picture heights per second. The wave ends when it has gone one.
  float waveSpeed = 0.4f;

  /// Made on first use. Empty without a shader that works.
  const Ref<Material>& material();
  void DisEnable() { SetEnabled(false); }

 private:
  void OnEnable() override;
  void OnDestroy() override;
  void RenderImage(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) override;

  Ref<Material> _material;
  float waveStartTime = 0;
};

}  // namespace kelt
