#pragma once

#include <vector>

#include "platform/gfx/cameras/camera.h"
#include "platform/gfx/cameras/render_hooks.h"
#include "platform/gfx/shading/material.h"

namespace kelt {

/// A six-level bloom that sits on a camera and takes its material from the template. It has nothing to do with the
/// post-processing effect of the same name.
class CustomBloom final : public Component, public ImageHook {
 public:
  void RenderImage(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) override;

  /// Without a usable one, the component disables itself at its first frame.
  Ref<Material> material;
  float _Intensity = 1;
  float _Threshold = 1;
  float _BlurSize = 1;
  Color _BlurColor = Color::White();
  /// Whether only the layers of `cullingLayer` glow. The companion camera that draws them takes over the object's first
  /// child, and destroys that when it goes.
  bool useTweenCamera = true;
  std::vector<int> cullingLayer = {0};

 private:
  void Start() override;
  void OnDestroy() override { Reset(); }
  void OnApplicationQuit() override { Reset(); }

  Ref<Camera> CreateBloomCamera();
  void Reset();
  /// Empty when there is nothing to take the glow from.
  Ref<RenderTexture> DrawInput(const Ref<RenderTexture>& source);
  ScopedTarget BlurThroughLevels(const Ref<RenderTexture>& input, const RenderTexture& source) const;

  Ref<Camera> _currCamera;
  Ref<Camera> _currBloomCamera;
  ScopedTarget _bloomCameraTargetRenderTexture;
};

}  // namespace kelt
