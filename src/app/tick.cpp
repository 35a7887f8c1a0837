/*
 * Keeps one list of raw Tick pointers, which a tick joins in its constructor and leaves in its
 * destructor. UnRegister and Forget do not shrink the list; Update does, once its loop is over.
 */
#include "app/tick.h"

#include <algorithm>

#include "platform/base/log.h"

namespace kelt {

Tick::Tick() { TickManager::GetIns().Register(this); }

Tick::~Tick() { TickManager::GetIns().Forget(this); }

TickManager& TickManager::GetIns() {
  // Never destroyed, so that a tick of any lifetime can leave it.
  static auto* const _ins = new TickManager;
  return *_ins;
}

void TickManager::Register(Tick* tick) {
  if (tick) _timers.push_back(tick);
}

void TickManager::UnRegister(Tick* tick) {
  if (tick) tick->isValid = false;
}

void TickManager::Update(float delay) {
  // A tick that calls Update gets nothing done, so entries are erased only after the outer loop.
  if (stepping_) return;
  stepping_ = true;
  // Counting down by index copes with a reallocation when a tick registers another, which lands
  // above `i`.
  for (size_t i = _timers.size(); i-- > 0;) {
    Tick* const tick = _timers[i];
    if (!tick || !tick->isValid) {
      _timers[i] = nullptr;
    } else if (!tick->isPause) {
      Guarded([&] { tick->Update(delay); });
    }
  }
  std::erase(_timers, nullptr);
  stepping_ = false;
}

int TickManager::count() const {
  return static_cast<int>(std::ranges::count_if(_timers, [](const Tick* tick) { return tick != nullptr; }));
}

void TickManager::Forget(const Tick* tick) {
  for (Tick*& entry : _timers) {
    if (entry == tick) entry = nullptr;
  }
}

}  // namespace kelt
