#pragma once

#include <functional>
#include <memory>

#include "app/tick.h"

namespace kelt {

/// Calls a handler whenever more than `delay` seconds have gathered, at most once a frame. A handler may destroy it.
class Timer : public Tick {
 public:
  /// Gets the frame's delta time, not the interval.
  using OnTimerHandler = std::function<void(float delay)>;
  using OnCompleteHandler = std::function<void()>;

  /// A `repeat` of 0 or less means for ever; `Timer(0, 0)` fires every frame.
  Timer(float delay, int repeat) : _delay(delay), _repeat(repeat) {}

  void Update(float delay) override;
  void resetTime() { _time = 0; }

  OnTimerHandler timerHandler;
  OnCompleteHandler completeHandler;

 private:
  float _delay;
  float _time = 0;
  int _repeat;
  std::shared_ptr<void> lifetime_ = std::make_shared<char>();
};

}  // namespace kelt
