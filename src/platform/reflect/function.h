#pragma once

#include <functional>

#include "platform/reflect/marshal.h"

namespace kelt::reflect {

/// A script function that takes whatever it is given. Where the signature is fixed, take a `std::function` instead.
/// Once its machine has closed it tests false and calls to it are skipped. Call it on the main thread; any thread may
/// copy and drop it.
class Function {
 public:
  Function() = default;
  Function(std::nullptr_t) {}
  explicit Function(Value::Script function) : function_(std::move(function)) {}

  explicit operator bool() const { return function_ && !function_->released(); }
  const Value::Script& script() const { return function_; }
  const void* identity() const { return function_ ? function_->identity() : nullptr; }
  bool operator==(const Function& other) const { return Value(function_) == Value(other.function_); }

  /// The first result as an R, or `R()` when the call was skipped. A Lua error is thrown as an Error with its trace.
  template <class R = void, class... Args>
  R Call(const Args&... args) const {
    return CallThrough<R>(
        [script = function_](StackAction push, StackAction read) { script && script->Call(push, read); }, args...);
  }

  /// Marshals the arguments and the result of a call that `call(push, read)` makes.
  template <class R, class Caller, class... Args>
  static R CallThrough(const Caller& call, const Args&... args) {
    const auto push = [&]([[maybe_unused]] Stack& stack) { (Push(stack, args), ...); };
    if constexpr (std::is_void_v<R>) {
      call(push, [](Stack&) {});
    } else {
      R result{};
      call(push, [&](Stack& stack) { result = Marshal<R>::Read(stack, stack.Top()); });
      return result;
    }
  }

 private:
  Value::Script function_;
};

template <>
struct Marshal<Function> {
  static constexpr Type type{Kind::Function, true};
  static Function Read(Stack& stack, int slot) { return Function(stack.ReadFunction(slot)); }
  static void Push(Stack& stack, const Function& function) { stack.Push(function.script()); }
};

namespace detail {

/// What a std::function holds when it came from a script.
template <class R, class... Args>
struct ScriptCallback {
  Function function;
  R operator()(Args... args) const { return function.Call<R>(args...); }
};

}  // namespace detail

/// The script function behind a callback; an empty one for a C++ callback.
template <class R, class... Args>
Function ScriptFunctionOf(const std::function<R(Args...)>& callback) {
  const auto* script = callback.template target<detail::ScriptCallback<R, Args...>>();
  return script ? script->function : Function();
}

/// Whether calling the callback would do something: it is set, and not a function of a closed machine.
template <class Signature>
bool IsLive(const std::function<Signature>& callback) {
  const Function script = ScriptFunctionOf(callback);
  return script.script() ? static_cast<bool>(script) : static_cast<bool>(callback);
}

/// nil gives an empty callback. Scripts read a C++ callback as nil.
template <class R, class... Args>
struct Marshal<std::function<R(Args...)>> {
  static constexpr Type type{Kind::Function, true};
  static std::function<R(Args...)> Read(Stack& stack, int slot) {
    Value::Script script = stack.ReadFunction(slot);
    if (!script) return nullptr;
    return detail::ScriptCallback<R, Args...>{Function(std::move(script))};
  }
  static void Push(Stack& stack, const std::function<R(Args...)>& callback) {
    stack.Push(ScriptFunctionOf(callback).script());
  }
};

}  // namespace kelt::reflect

namespace kelt {
using LuaFunction = reflect::Function;
}
