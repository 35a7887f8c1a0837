#pragma once

#include <vector>

#include "platform/gui/widgets/panel.h"

namespace kelt {

class Renderer;

/// Keeps an effect in the UI drawn just above a widget: each frame, all its materials follow the render queue of that
/// widget's draw call.
class EffectUIDepthAnchor final : public RenderQueueFollower {
 public:
  /// Adds the component when it is missing, and sets it. Does nothing without an object.
  static void AddAnchor(const Ref<SceneObject>& go, const Ref<Widget>& target, int offset,
                        const Ref<Panel>& targetPanel);

  /// Without one, the nearest on or above the object.
  Ref<Widget> target;
  /// From 1 to 5, it stays below the next panel.
  int offset = 1;
  /// The panel in whose pass it updates. Without one, the nearest on or above the object.
  const Ref<Panel>& targetPanel() const { return targetPanel_; }
  void SetTargetPanel(const Ref<Panel>& panel);

  /// Writes the materials only when the queue has changed.
  void UpdateRenderQueue() override;

 private:
  void OnEnable() override;
  void Start() override;
  void Update() override { CheckHasPanel(); }
  void OnDisable() override { LeavePanel(); }

  void CheckHasPanel();
  void FindMissingTarget();
  void JoinPanel();
  void LeavePanel();

  Ref<Panel> targetPanel_;
  std::vector<Ref<Renderer>> _renderers;
  int lastDepth = 0;
};

}  // namespace kelt
