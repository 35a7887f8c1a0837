#include "sdk/java_values.h"

#include <utility>

#include "platform/reflect/marshal.h"

namespace kelt {
namespace {

using reflect::Value;

// A table may hold itself.
constexpr int kMaxDepth = 16;

JavaValue Convert(const Value& value, int depth) {
  if (depth > kMaxDepth) Fail("a list for Java is nested too deeply");
  if (value.IsNil()) return {};
  if (const auto* flag = value.If<bool>()) return *flag;
  if (const auto* whole = value.If<int64_t>()) return std::in_range<int>(*whole) ? JavaValue(int(*whole)) : *whole;
  if (const auto* number = value.If<double>()) return *number;
  if (const auto* text = value.If<std::string>()) return *text;
  if (value.If<reflect::Instance>()) return reflect::FromValue<std::shared_ptr<JavaObject>>(value);
  JavaValue::Array array;
  for (const Value& element : reflect::FromValue<Value::List>(value)) array.push_back(Convert(element, depth + 1));
  return array;
}

}  // namespace

JavaValue ToJava(const Value& value) { return Convert(value, 0); }

JavaValue::Array ToJavaArray(const std::vector<Value>& values) { return ToJava(values).As<JavaValue::Array>(); }

Value FromJava(const JavaValue& value) {
  const auto convert = []<class T>(const T& held) -> Value {
    if constexpr (std::is_same_v<T, std::monostate>) {
      return {};
    } else if constexpr (std::is_same_v<T, JavaValue::Array>) {
      Value::List list;
      for (const JavaValue& element : held) list.push_back(FromJava(element));
      return list;
    } else {
      return reflect::ToValue(held);
    }
  };
  return std::visit(convert, value.variant());
}

}  // namespace kelt
