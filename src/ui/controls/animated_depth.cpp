/*
 * Records widget depths on enabling and, when the offset changes, computes each new depth from the
 * recorded one, not from the last result.
 */
#include "ui/controls/animated_depth.h"

#include "platform/gui/widgets/widget.h"
#include "platform/world/scene_object.h"
#include "ui/offset_depth.h"

namespace kelt {

void AnimatedDepth::OnEnable() {
  _widgetList.clear();
  for (const Ref<Widget>& widget : GetComponentsInChildren<Widget>()) _widgetList.push_back({widget, widget->depth()});
}

void AnimatedDepth::Update() {
  // Stores the new offset and compares the old one in a single step.
  if (std::exchange(_curOffset, depthOffset) == depthOffset) return;
  for (const auto& [widget, originDepth] : _widgetList) {
    if (widget) widget->SetDepth(OffsetDepth(originDepth, depthOffset));
  }
}

}  // namespace kelt
