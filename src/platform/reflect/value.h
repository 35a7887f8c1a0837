#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/reflect/object.h"
#include "platform/reflect/type.h"

namespace kelt::reflect {

class Stack;

/// An instance of a described class, with whatever keeps it alive or tells that it has died.
struct Instance {
  const Class* type = nullptr;
  void* address = nullptr;
  /// Set for an Object, and for something borrowed from one.
  Ref<Object> guard;
  std::shared_ptr<void> owner;

  static Instance Of(Object& object);
  /// Owns a copy of something trivially copyable.
  static Instance CopyOf(const Class& type, const void* source, size_t size);

  bool alive() const { return address && (guard || !guard.lifeline()); }
  /// The address as a `base`; null when it is none, or dead.
  void* As(const Class& base) const;
  bool operator==(const Instance& other) const { return address == other.address && guard == other.guard; }
};

/// A non-owning reference to a callable that works on a stack.
class StackAction {
 public:
  template <class Action>
  StackAction(const Action& action)
      : action_(&action), call_([](const void* a, Stack& stack) { (*static_cast<const Action*>(a))(stack); }) {}

  void operator()(Stack& stack) const { call_(action_, stack); }

 private:
  const void* action_;
  void (*call_)(const void*, Stack&);
};

/// A function, table or other value that lives in a script machine.
class ScriptValue {
 public:
  virtual ~ScriptValue() = default;

  /// Function, List (any table) or Any.
  virtual Kind kind() const = 0;
  /// The same for two handles to one value.
  virtual const void* identity() const = 0;
  /// Expires when the machine closes; the value then counts as released.
  virtual std::weak_ptr<const void> lifetime() const = 0;
  bool released() const { return lifetime().expired(); }

  /// Calls a function. `read` finds the first result on top of the stack. False when released.
  virtual bool Call(StackAction pushArguments, StackAction read) const = 0;
  /// A table's entries as a List (when its keys are 1 to n) or a Map. Inner tables stay handles.
  virtual Value Expand() const = 0;
};

/// Any value that crosses the registry: the "object" of a signature. A Lua table or function stays itself, so that it
/// keeps its identity on the way back. `ToValue` and `FromValue` in marshal.h convert from and to C++ types.
class Value {
 public:
  using List = std::vector<Value>;
  using Map = std::vector<std::pair<Value, Value>>;
  using Script = std::shared_ptr<const ScriptValue>;

  Value();
  Value(std::nullptr_t);
  Value(bool value);
  Value(int64_t value);
  template <std::integral T>
  Value(T value) : Value(static_cast<int64_t>(value)) {}
  Value(double value);
  Value(const char* value);
  Value(std::string_view value);
  Value(std::string value);
  Value(Instance instance);
  Value(List elements);
  Value(Map entries);
  Value(Script value);
  Value(const Value&);
  Value(Value&&) noexcept;
  Value& operator=(const Value&);
  Value& operator=(Value&&) noexcept;
  ~Value();

  Kind kind() const;
  bool IsNil() const { return kind() == Kind::Nil; }
  /// Null unless the value holds a T: bool, int64_t, double, std::string, Instance, List, Map or Script.
  template <class T>
  const T* If() const {
    return std::get_if<T>(&value_);
  }
  template <class T>
  T* If() {
    return std::get_if<T>(&value_);
  }

  /// The value's text form: "" for nil, "True" or "False", a number, an instance's `ToString` or class name.
  std::string ToText() const;
  /// Instances, tables and functions compare by identity.
  bool operator==(const Value& other) const;

 private:
  std::variant<std::monostate, bool, int64_t, double, std::string, Instance, List, Map, Script> value_;
};

/// As the last parameter, takes all remaining arguments. As an argument or result, stands for several.
struct Rest {
  std::vector<Value> values;
};

}  // namespace kelt::reflect
