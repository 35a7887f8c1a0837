#pragma once

#include <vector>

namespace kelt {

/// Is stepped every frame, from its construction until it is invalid or destroyed. Main thread only.
class Tick {
 public:
  Tick();
  Tick(const Tick&) = delete;
  Tick& operator=(const Tick&) = delete;
  virtual ~Tick();

  /// `delay` is the frame's delta time.
  virtual void Update(float /*delay*/) {}

  bool isValid = true;
  bool isPause = false;
};

/// Steps the ticks, the newest first. It does not own them.
class TickManager {
 public:
  static TickManager& GetIns();

  void Register(Tick* tick);
  /// Marks the tick invalid; a later pass drops it.
  void UnRegister(Tick* tick);
  /// A tick's exception is logged, and the pass goes on. One registered meanwhile waits for the next pass.
  void Update(float delay);

  int count() const;

 private:
  friend class Tick;

  void Forget(const Tick* tick);

  // An entry that leaves becomes null, so that a pass in progress keeps its place.
  std::vector<Tick*> _timers;
  bool stepping_ = false;
};

}  // namespace kelt
