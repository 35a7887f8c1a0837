#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/base/event.h"
#include "platform/host/java_object.h"

namespace kelt {

/// A JavaObject made of a table of C++ functions.
class DesktopObject : public JavaObject {
 public:
  using Method = std::function<JavaValue(const JavaValue::Array& arguments)>;

  /// Adds or replaces a method; an empty function removes it. What it throws is a failure inside the method.
  void Define(std::string name, Method method);
  /// A method that always gives `result`.
  void Answer(std::string name, JavaValue result = {});

  /// Raised before every call, whether the method exists or not.
  Event<const std::string&, const JavaValue::Array&>& called() { return called_; }

  JavaValue Invoke(std::string_view method, const JavaValue::Array& arguments) override;
  JavaValue GetField(std::string_view name) override;
  /// Adds the field when it is missing.
  void SetField(std::string_view name, JavaValue value) override;

 private:
  std::map<std::string, Method, std::less<>> methods_;
  std::map<std::string, JavaValue, std::less<>> fields_;
  Event<const std::string&, const JavaValue::Array&> called_;
};

}  // namespace kelt
