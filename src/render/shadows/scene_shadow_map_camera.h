#pragma once

#include "render/shadows/shadow_map_camera.h"

namespace kelt {

/// The one shadow map of the scene: a view of fixed size that follows `followTarget`, published to every shader. Its
/// `cullingMask` starts as the layer "Hero", whatever a template says. See docs/effects/shadows.md.
class SceneShadowMapCamera final : public ShadowMapCamera {
 public:
  /// From the target to the camera, along the camera's own axes.
  static constexpr Vector3 OffsetPos = {0, 0, -20};

  SceneShadowMapCamera();

  /// Half of the height of what the map covers.
  int orthographicSize = 8;

 private:
  void OnCreate() override;
  void OnEnable() override { UpdateMap(); }
  void Update() override;
  void OnDisable() override { SwitchOff(); }

  void UpdateCameraSettings();
  void UpdatePosAndRot();
  void UpdateMap();
  void UpdateGlobalProperties();
  void SwitchOff();

  std::optional<int> _orthographicSize;
};

}  // namespace kelt
