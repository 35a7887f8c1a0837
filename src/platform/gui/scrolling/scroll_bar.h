#pragma once

#include "platform/gui/controls/slider.h"

namespace kelt {

/// A slider whose foreground is a handle that covers `barSize` of the track.
class ScrollBar : public Slider {
 public:
  float barSize() const { return barSize_; }
  void SetBarSize(float size) { barSize_ = Clamp01(size); }

 protected:
  void Show() override;
  void Grab(float fraction) override;
  void MoveTo(float fraction) override;

 private:
  float barSize_ = 0.2f;
  /// Where the handle is held, from its start.
  float grip_ = 0;
};

}  // namespace kelt
