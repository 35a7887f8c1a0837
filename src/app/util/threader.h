#pragma once

#include <array>
#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace kelt {

/// Something to run on a worker. Two items are equal when they are the same function, or the same method of the same
/// object; a lambda equals nothing.
class WorkItem {
 public:
  WorkItem() = default;
  template <class Action>
  requires std::is_class_v<Action> && std::is_invocable_v<Action&> WorkItem(Action action) : run_(std::move(action)) {}
  WorkItem(void (*function)()) : run_(function) { Identify(nullptr, function); }
  /// The item keeps `object` alive.
  template <class T, class Base>
  WorkItem(std::shared_ptr<T> object, void (Base::*method)()) : run_([object, method] { ((*object).*method)(); }) {
    Identify(object.get(), method);
  }

  void Run() const {
    if (run_) run_();
  }
  bool SameAs(const WorkItem& other) const { return identity_ != Identity{} && identity_ == other.identity_; }

 private:
  using Identity = std::array<const void*, 3>;

  template <class Function>
  void Identify(const void* object, Function function) {
    static_assert(sizeof(function) <= 2 * sizeof(void*));
    identity_[0] = object;
    std::memcpy(&identity_[1], &function, sizeof(function));
  }

  std::function<void()> run_;
  Identity identity_{};
};

/// A background thread started by Threader.
class WorkerThread;

/// Runs work off the main thread. Any thread may call it, and nothing here waits for a thread to end: an item must
/// co-own what it uses. An item's exception is logged and ends only that item.
class Threader {
 public:
  /// The shared worker's rest after a pass that ran work, and after one that found none.
  static constexpr std::chrono::milliseconds theadSleepFunc{10};
  static constexpr std::chrono::milliseconds theadSleepStep{200};

  /// Queues the item on the shared worker, unless an equal one is waiting. Items run in turn.
  static void RunFunc(WorkItem item);
  /// With `aloneThread`, runs the item on a thread of its own and returns that; otherwise as above, returning null.
  static std::shared_ptr<WorkerThread> RunFunc(WorkItem item, bool aloneThread);
  static void Add(WorkItem item) { RunFunc(std::move(item)); }

  /// Asks an own thread to stop, and forgets it.
  static void Remove(const std::shared_ptr<WorkerThread>& thread);
  /// Drops the waiting items and asks every thread to stop. The next queued item makes a new worker.
  static void Clear();

  /// Whether the calling thread has been asked to stop. An item with a loop tests this in every pass.
  static bool StopRequested();
  /// Sleeps the calling thread. False, and early, when it has been asked to stop.
  static bool Sleep(std::chrono::milliseconds duration);
};

}  // namespace kelt
