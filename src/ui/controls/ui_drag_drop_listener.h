#pragma once

#include <functional>

#include "platform/gui/controls/drag_drop_item.h"

namespace kelt {

/// A drag-and-drop item that tells the scripts. A clone that is dragged in its place has the same callbacks.
class UIDragDropListener final : public DragDropItem {
 public:
  std::function<void(Ref<SceneObject> item)> onDragStart;
  /// Not called for a drop over nothing.
  std::function<void(Ref<SceneObject> surface)> onDragDrop;

  void OnDragStart() override;

 private:
  void OnClone(const Ref<SceneObject>& original) override;
  void OnDragDropRelease(const Ref<SceneObject>& surface) override;
};

}  // namespace kelt
