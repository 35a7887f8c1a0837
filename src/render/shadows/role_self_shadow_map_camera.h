#pragma once

#include <vector>

#include "platform/base/math/geometry.h"
#include "render/shadows/shadow_map_camera.h"

namespace kelt {

class Material;
class Renderer;

/// Lets one character, `followTarget`, shade itself: each frame the map is fitted around the collected renderers and
/// handed to their materials. See docs/effects/shadows.md.
class RoleSelfShadowMapCamera final : public ShadowMapCamera {
 public:
  static constexpr int UIModelLayer = 15;

  RoleSelfShadowMapCamera();

  /// Takes the target's active renderers that are in `cullingMask` and whose shaders have the tag "RoleShadow". Call it
  /// again when the character's parts change.
  void CollectRenderer();
  /// Ends the work for good. Scripts call it "Dispose".
  void Retire();

  /// Scales the fitted view.
  float cameraSize = 1;
  /// Writes to the shared materials instead of the renderers' own copies.
  bool isShaderEdit = false;
  bool canUpdate = true;
  // Kept for scripts.
  bool showBounds = false;
  bool showLightViewBounds = false;

 private:
  void OnCreate() override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override { SwitchOff(); }
  void OnDestroy() override { Retire(); }

  template <class Kind>
  void Collect();
  const std::vector<Ref<Material>>& GetMaterials(Renderer& renderer) const;
  template <class Action>
  void ForEachMaterial(Action action) const;

  void UpdateCameraSettings();
  void CalculateBounds();
  void UpdateCameraByBounds(const Bounds& bounds);
  void UpdateMap();
  void UpdateProperties();
  void ClearProperties();
  void SwitchOff();

  std::vector<Ref<Renderer>> _renderers;
  /// The depth of the last fit.
  float _farValue = 0;
  bool _shadowOn = false;
  bool _isDisposed = false;
};

}  // namespace kelt
