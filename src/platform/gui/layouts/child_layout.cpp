/*
 * Decides when children are arranged and which of them take part; the subclass's Arrange does the
 * placing.
 */
#include "platform/gui/layouts/child_layout.h"

#include <algorithm>

#include "platform/gui/scrolling/scroll_view.h"

namespace kelt {

std::vector<Ref<Transform>> ChildLayout::GetChildList() const {
  std::vector<Ref<Transform>> children = transform().children();
  if (hideInactive) std::erase_if(children, [](const Ref<Transform>& child) { return !child->owner().activeSelf(); });
  if (sorting == Sorting::ByName) {
    // Stable, so that children with equal names keep their order in the hierarchy.
    std::ranges::stable_sort(children, {}, [](const Ref<Transform>& child) { return std::string_view(child->name()); });
  }
  return children;
}

void ChildLayout::Reposition() {
  pending_ = false;
  const std::vector<Ref<Transform>> children = GetChildList();
  // Arrange may rely on at least one child; both layouts divide by a number derived from the
  // count.
  if (children.empty()) return;
  Arrange(children);
  // Content that has shrunk may have left the view.
  const Ref<ScrollView> view = GetComponentInParent<ScrollView>();
  if (view && view->restrictWithinPanel && !view->isDragging()) view->RestrictWithinBounds(true);
}

// `pending_` begins as true, so this does the first arrangement.
void ChildLayout::Start() { Update(); }

void ChildLayout::Update() {
  if (pending_) Reposition();
}

}  // namespace kelt
