/*
 * Relays press, drag and drag-end events to a circle table while one is set and the component is
 * active. `FindCircleTable` also stores the table in `_cirTab`, so a later difference between the
 * two reveals an outside assignment, which `OnPress` adopts, turning the automatic search off.
 */
#include "ui/widgets/ui_drag_circle_table.h"

#include "platform/world/scene_object.h"
#include "ui/widgets/ui_circle_table.h"

namespace kelt {

void UIDragCircleTable::OnEnable() {
  if (!circleTable) circleTable = std::exchange(draggableTable, nullptr);
  if (_started && (_autoFind || !_cirTab)) FindCircleTable();
}

void UIDragCircleTable::Start() {
  _started = true;
  FindCircleTable();
}

void UIDragCircleTable::OnDisable() {
  // `forwards()` refuses once disabled, so a held press is released here; the emptied `_cirTab`
  // makes `OnEnable` search again.
  if (_pressed && _cirTab) std::exchange(_cirTab, nullptr)->OnPress(false);
}

void UIDragCircleTable::FindCircleTable() {
  const Ref<UICircleTable> nearest = GetComponentInParent<UICircleTable>();
  if (!circleTable || _autoFind || circleTable == nearest) {
    circleTable = nearest;
    _autoFind = true;
  }
  _cirTab = circleTable;
}

void UIDragCircleTable::OnPress(bool pressed) {
  _pressed = pressed;
  if (_autoFind && _cirTab != circleTable) {
    _cirTab = circleTable;
    _autoFind = false;
  }
  if (!forwards()) return;
  circleTable->OnPress(pressed);
  if (!pressed && _autoFind) FindCircleTable();
}

void UIDragCircleTable::OnDrag(Vector2 delta) {
  if (forwards()) circleTable->OnDrag(delta);
}

void UIDragCircleTable::OnDragEnd() {
  if (forwards()) circleTable->OnDragEnd();
}

}  // namespace kelt
