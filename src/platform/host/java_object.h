#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/base/error.h"

namespace kelt {

class JavaObject;

/// A failed call into the Android side.
class JavaError : public Error {
 public:
  enum class Kind {
    NoActivity,
    /// No such class, method or field, or none with those types.
    NoSuchMethod,
    /// The method ran and failed.
    Inside,
  };

  JavaError(Kind kind, const std::string& message) : Error(message), kind_(kind) {}

  Kind kind() const { return kind_; }

 private:
  Kind kind_;
};

/// An argument or result of such a call. As there, an int is not a long and a float is not a double.
class JavaValue {
 public:
  using Array = std::vector<JavaValue>;
  using Variant =
      std::variant<std::monostate, bool, int, int64_t, float, double, std::string, Array, std::shared_ptr<JavaObject>>;

  JavaValue() = default;
  JavaValue(std::string_view text) : value_(std::string(text)) {}
  template <class T>
  requires(!std::is_same_v<T, JavaValue> && std::is_convertible_v<T, Variant>) JavaValue(T value)
      : value_(std::move(value)) {}

  const Variant& variant() const { return value_; }
  bool isNull() const { return value_.index() == 0; }

  /// Throws for another type. Null reads as the empty text.
  template <class T>
  T As() const {
    if (const T* held = std::get_if<T>(&value_)) return *held;
    if (!std::is_same_v<T, std::string> || !isNull()) FailNot(Variant(std::in_place_type<T>).index());
    return T{};
  }

  /// For logs and tests: a text as it stands, "true", "7", "[a, b]", "null".
  std::string ToText() const;
  bool operator==(const JavaValue&) const = default;

 private:
  [[noreturn]] void FailNot(size_t wanted) const;

  Variant value_;
};

/// An object or class of the Android side, reached by name. Every failure is a JavaError. Main thread only.
class JavaObject {
 public:
  virtual ~JavaObject() = default;

  virtual JavaValue Invoke(std::string_view method, const JavaValue::Array& arguments) = 0;
  virtual JavaValue GetField(std::string_view name) = 0;
  virtual void SetField(std::string_view name, JavaValue value) = 0;

  /// `Call<std::string>("getAbsoluteAssetPath", name)`; without a type, the result is dropped.
  template <class Result = void, class... Args>
  Result Call(std::string_view method, const Args&... arguments) {
    JavaValue::Array values;
    (values.emplace_back(arguments), ...);
    [[maybe_unused]] const JavaValue result = Invoke(method, values);
    if constexpr (!std::is_void_v<Result>) return result.As<Result>();
  }
};

}  // namespace kelt
