#include "app/timer.h"

namespace kelt {

void Timer::Update(float delay) {
  if (isPause) return;
  _time += delay;
  if (_time <= _delay) return;
  _time -= _delay;

  // The handlers run as copies, and may destroy the timer.
  const std::weak_ptr<void> alive = lifetime_;
  if (const OnTimerHandler handler = timerHandler) handler(delay);
  if (alive.expired() || _repeat <= 0 || --_repeat > 0) return;
  isValid = false;
  if (const OnCompleteHandler handler = completeHandler) handler();
}

}  // namespace kelt
