#pragma once

#include <atomic>
#include <compare>
#include <cstddef>
#include <functional>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace kelt {

class Object;

/// What the references to one object share. It outlives the object for as long as any of them does.
struct Lifeline {
  Object* object = nullptr;
  /// The references, plus one while the object's memory exists. Atomic so that a worker may carry a Ref in a closure.
  std::atomic<int> holders = 1;
  int id = 0;

  void Hold() { holders.fetch_add(1, std::memory_order_relaxed); }
  void Drop();
};

[[noreturn]] void ThrowNullReference(const std::type_info& type);

/// A handle to a scene object, component or asset. It tests false once the object is destroyed, and stays safe to keep,
/// compare and use as a key. Dereferencing an empty one throws. T may be incomplete where a Ref is only stored.
///
/// A destroyed Ref equals `nullptr`, but keeps its identity among Refs: it is not equal to one that was never set.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : Ref(object ? object->lifeline() : nullptr, Share{}) {}
  Ref(const Ref& other) : Ref(other.line_, Share{}) {}
  Ref(Ref&& other) noexcept : line_(std::exchange(other.line_, nullptr)) {}
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.lifeline(), Share{}) {}
  Ref& operator=(Ref other) noexcept {
    std::swap(line_, other.line_);
    return *this;
  }
  ~Ref() {
    if (line_) line_->Drop();
  }

  /// For the binding, which has checked the object's class.
  static Ref FromLifeline(Lifeline* line) { return Ref(line, Share{}); }

  explicit operator bool() const { return line_ && line_->object; }
  /// Null once destroyed. The memory behind a pointer that was not null stays valid until the end of the frame.
  T* get() const { return line_ ? static_cast<T*>(line_->object) : nullptr; }
  T& operator*() const { return *operator->(); }
  T* operator->() const {
    if (!*this) ThrowNullReference(typeid(T));
    return get();
  }

  /// Empty when the object is not a U.
  template <class U>
  Ref<U> As() const {
    return dynamic_cast<U*>(get());
  }

  /// The instance id, also after destruction; 0 when never set.
  int id() const { return line_ ? line_->id : 0; }
  Lifeline* lifeline() const { return line_; }

  bool operator==(std::nullptr_t) const { return !*this; }
  template <class U>
  bool operator==(const Ref<U>& other) const {
    return line_ == other.lifeline();
  }
  template <class U>
  bool operator==(const U* object) const {
    return object ? line_ == object->lifeline() : !*this;
  }
  /// By age, so that ordered containers walk the same way in every run.
  std::strong_ordering operator<=>(const Ref& other) const { return id() <=> other.id(); }

 private:
  struct Share {};
  Ref(Lifeline* line, Share) : line_(line) {
    if (line_) line_->Hold();
  }

  Lifeline* line_ = nullptr;
};

template <class T>
Ref(T*) -> Ref<T>;

/// A callback that runs `action(*owner, args...)` only while the owner lives. `action` is a member or a lambda:
///   Load(path, Bind(this, &Panel::OnLoaded));
///   Load(path, Bind(this, [name](Panel& self, Ref<Object> asset, bool ok) { ... }));
template <class T, class Action>
auto Bind(T* owner, Action action) {
  return [ref = Ref<T>(owner), action = std::move(action)](auto&&... args) mutable {
    if (ref) std::invoke(action, *ref, std::forward<decltype(args)>(args)...);
  };
}

}  // namespace kelt

template <class T>
struct std::hash<kelt::Ref<T>> {
  size_t operator()(const kelt::Ref<T>& ref) const noexcept { return static_cast<size_t>(ref.id()); }
};
