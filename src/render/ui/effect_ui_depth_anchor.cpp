/*
 * Ties an effect's render queue to a widget's draw call. While enabled, the component is
 * registered with a panel, which drives UpdateRenderQueue; SetTargetPanel, OnEnable and OnDisable
 * keep that registration in step.
 */
#include "render/ui/effect_ui_depth_anchor.h"

#include "platform/gfx/renderers/renderer.h"
#include "platform/gui/widgets/widget.h"

namespace kelt {

void EffectUIDepthAnchor::AddAnchor(const Ref<SceneObject>& go, const Ref<Widget>& target, int offset,
                                    const Ref<Panel>& targetPanel) {
  if (!go) return;
  const Ref<EffectUIDepthAnchor> anchor = go->GetOrAddComponent<EffectUIDepthAnchor>();
  anchor->target = target;
  anchor->offset = offset;
  anchor->SetTargetPanel(targetPanel);
  // The assignment above may have cleared a target that OnEnable had found, so the search runs
  // again.
  if (anchor->isActiveAndEnabled()) anchor->FindMissingTarget();
}

void EffectUIDepthAnchor::SetTargetPanel(const Ref<Panel>& panel) {
  // Must run before the field changes, as it deregisters from the panel stored there.
  LeavePanel();
  targetPanel_ = panel;
  if (isActiveAndEnabled()) JoinPanel();
}

void EffectUIDepthAnchor::UpdateRenderQueue() {
  // Leaving before `lastDepth` is recorded matters: with no renderers yet, a recorded queue would
  // make the later call skip them.
  if (!target || !target->drawCall() || !targetPanel_ || _renderers.empty()) return;
  const int queue = target->drawCall()->renderQueue() + offset;
  if (std::exchange(lastDepth, queue) == queue) return;
  for (const Ref<Renderer>& renderer : _renderers) {
    if (!renderer) continue;
    for (const Ref<Material>& material : renderer->materials()) {
      if (material) material->SetRenderQueue(queue);
    }
  }
}

void EffectUIDepthAnchor::OnEnable() {
  FindMissingTarget();
  JoinPanel();
}

void EffectUIDepthAnchor::Start() { _renderers = GetComponentsInChildren<Renderer>(true); }

void EffectUIDepthAnchor::CheckHasPanel() {
  // Retried each frame until a panel is found.
  if (!targetPanel_) SetTargetPanel(Panel::Find(transform()));
}

void EffectUIDepthAnchor::FindMissingTarget() {
  if (!target) target = GetComponentInParent<Widget>();
}

void EffectUIDepthAnchor::JoinPanel() {
  if (targetPanel_) targetPanel_->AddUIEffectDepth(this);
}

void EffectUIDepthAnchor::LeavePanel() {
  if (targetPanel_) targetPanel_->RemoveUIEffectDepth(this);
}

}  // namespace kelt
