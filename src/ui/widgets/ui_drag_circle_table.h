#pragma once

#include "platform/gui/events/ui_event_handler.h"
#include "ui/widgets/ui_self_component.h"

namespace kelt {

class UICircleTable;

/// Hands the presses and drags on its object, which needs a collider, to a circle table.
class UIDragCircleTable final : public UISelfComponent, public UiEventHandler {
 public:
  /// Without one, the nearest on or above the object.
  Ref<UICircleTable> circleTable;
  /// Where older templates name the table.
  Ref<UICircleTable> draggableTable;

  void OnPress(bool pressed) override;
  void OnDrag(Vector2 delta) override;
  void OnDragEnd() override;

 private:
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

  void FindCircleTable();
  bool forwards() const { return circleTable && isActiveAndEnabled(); }

  /// The table resolved last. When `circleTable` differs, a script has chosen another.
  Ref<UICircleTable> _cirTab;
  bool _autoFind = false;
  bool _started = false;
  bool _pressed = false;
};

}  // namespace kelt
