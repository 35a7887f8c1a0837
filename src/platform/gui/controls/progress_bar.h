#pragma once

#include "platform/base/event.h"
#include "platform/gui/controls/control.h"

namespace kelt {

class Widget;

/// Shows a value from 0 to 1 by drawing that much of a widget.
class ProgressBar : public Control {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  /// Has the size of the full bar.
  Ref<Widget> foreground;
  /// Kept at the end of the filled part.
  Ref<Transform> thumb;
  Direction direction = Direction::LeftToRight;
  /// With 2 or more, the value snaps to that many positions.
  int steps = 0;
  Event<float> onChange;

  float value() const { return value_; }
  void SetValue(float value);

 protected:
  void Start() override { Show(); }

  bool isHorizontal() const { return direction <= Direction::RightToLeft; }
  bool isReversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }
  virtual void Show();
  /// Draws the stretch from `from` to `to` along the direction, with the thumb at `thumbAt`.
  void ShowRange(float from, float to, float thumbAt);

 private:
  void LateUpdate() override { Show(); }

  float value_ = 1;
};

}  // namespace kelt
