#pragma once

#include <optional>
#include <vector>

#include "platform/base/math/vector.h"
#include "platform/world/component.h"

namespace kelt {

class Panel;
class Renderer;
class UiRoot;

/// Cuts an effect off at the edge of the soft-clipping panel that it lies in, by handing the panel's rectangle to its
/// materials. Their shaders must read it; docs/effects/ui-effects.md says how.
class ParticleSystemClipper final : public Component {
 public:
  /// A second panel that also cuts, when it clips softly.
  Ref<Panel> otherPanel;

  /// Checks every frame, and not twice a second.
  bool needUpdate() const { return needUpdate_; }
  void SetNeedUpdate(bool needUpdate);

  /// Checks now. The materials are written only when the rectangle has changed.
  void SetParticleClip();

 private:
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

  void FindPanel();
  void ScheduleChecks();
  /// The least x and y and the greatest, in world units from the UI root.
  Vector4 CalcClipArea(const Panel& clipping) const;
  /// None switches the clipping off.
  void SetMaterials(std::optional<Vector4> range);

  Ref<Panel> panel;
  Ref<UiRoot> _uiRoot;
  std::vector<Ref<Renderer>> allRender;
  std::optional<Vector4> _preRange;
  bool needUpdate_ = false;
};

}  // namespace kelt
