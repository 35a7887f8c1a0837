/*
 * Converts between the slider's value and the start of a handle that travels over `1 - barSize` of
 * the track.
 */
#include "platform/gui/scrolling/scroll_bar.h"

namespace kelt {

void ScrollBar::Show() {
  const float start = value() * (1 - barSize_);
  ShowRange(start, start + barSize_, start + barSize_ / 2);
}

void ScrollBar::Grab(float fraction) {
  grip_ = fraction - value() * (1 - barSize_);
  // A press beside the handle takes it by its middle.
  if (grip_ < 0 || grip_ > barSize_) grip_ = barSize_ / 2;
  MoveTo(fraction);
}

void ScrollBar::MoveTo(float fraction) {
  if (barSize_ < 1) SetValue((fraction - grip_) / (1 - barSize_));
}

}  // namespace kelt
