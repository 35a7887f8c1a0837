#pragma once

#include "platform/gui/controls/control.h"

namespace kelt {

class ScrollView;

/// Hands the presses, drags and wheel turns on its object to a scroll view. Put one on each item that has a collider,
/// and on a background for the gaps between them.
class ScrollDragArea : public Control {
 public:
  /// Without one, the nearest on or above the object.
  Ref<ScrollView> scrollView;

  void OnPress(bool isPressed) override;
  void OnDrag(Vector2 delta) override;
  void OnScroll(float delta) override;

 private:
  Ref<ScrollView> Target() const;
};

}  // namespace kelt
