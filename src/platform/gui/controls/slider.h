#pragma once

#include <optional>

#include "platform/gui/controls/progress_bar.h"

namespace kelt {

/// A progress bar that the player sets by pressing or dragging its object or its thumb.
class Slider : public ProgressBar {
 public:
  Event<> onDragFinished;

  void OnPress(bool isPressed) override;
  void OnDrag(Vector2 delta) override;

 protected:
  void Start() override;

  /// How far along the bar the current touch is; outside it, below 0 or above 1.
  std::optional<float> TouchedFraction() const;
  virtual void Grab(float fraction) { MoveTo(fraction); }
  virtual void MoveTo(float fraction) { SetValue(fraction); }
};

}  // namespace kelt
