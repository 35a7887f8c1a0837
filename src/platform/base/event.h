#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/base/log.h"

namespace kelt {

/// A list of listeners, called in the order they were added. Main thread only.
///
/// A listener may add and remove listeners, or destroy the event, while it is being called. One removed during a call
/// is skipped; one added waits for the next. An exception is logged and ends only the listener that raised it.
template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;
  /// Names a listener for `Remove`: usually the address of the object that added it.
  using Key = const void*;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  void Add(Listener listener) { Add(nullptr, std::move(listener)); }

  /// With a `lifetime`, the listener is dropped once that has expired.
  void Add(Key key, Listener listener, std::optional<std::weak_ptr<const void>> lifetime = std::nullopt) {
    if (!listener) return;
    Rebuild().push_back(std::make_shared<Entry>(Entry{key, std::move(listener), std::move(lifetime)}));
  }

  /// Removes every listener that was added under `key`.
  void Remove(Key key) {
    if (!entries_) return;
    for (const auto& entry : *entries_) entry->removed |= entry->key == key;
    Rebuild();
  }

  void Clear() {
    if (const auto entries = std::exchange(entries_, nullptr)) {
      for (const auto& entry : *entries) entry->removed = true;
    }
  }

  bool empty() const {
    if (!entries_) return true;
    for (const auto& entry : *entries_) {
      if (entry->live()) return false;
    }
    return true;
  }

  void operator()(Args... args) const {
    const auto entries = entries_;
    if (!entries) return;
    for (const auto& entry : *entries) {
      if (entry->live()) Guarded([&] { entry->listener(args...); });
    }
  }

 private:
  struct Entry {
    Key key;
    Listener listener;
    std::optional<std::weak_ptr<const void>> lifetime;
    bool removed = false;

    bool live() const { return !removed && !(lifetime && lifetime->expired()); }
  };
  using Entries = std::vector<std::shared_ptr<Entry>>;

  // Changes go to a fresh list, so that a call in progress keeps its own and raising never allocates.
  Entries& Rebuild() {
    auto fresh = std::make_shared<Entries>();
    if (entries_) {
      for (const auto& entry : *entries_) {
        if (entry->live()) fresh->push_back(entry);
      }
    }
    entries_ = std::move(fresh);
    return *entries_;
  }

  std::shared_ptr<Entries> entries_;
};

}  // namespace kelt
