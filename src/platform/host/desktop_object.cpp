/*
 * Dispatches calls by name through a table of functions and keeps fields in a second table. Answer
 * is a Define whose function returns a stored value. Invoke raises the event, then looks up the
 * name and runs the function, so listeners also hear of calls that fail.
 */
#include "platform/host/desktop_object.h"

namespace kelt {

void DesktopObject::Define(std::string name, Method method) {
  if (method) {
    methods_.insert_or_assign(std::move(name), std::move(method));
  } else {
    methods_.erase(name);
  }
}

void DesktopObject::Answer(std::string name, JavaValue result) {
  Define(std::move(name), [result = std::move(result)](const JavaValue::Array&) { return result; });
}

JavaValue DesktopObject::Invoke(std::string_view method, const JavaValue::Array& arguments) {
  called_(std::string(method), arguments);
  const auto found = methods_.find(method);
  if (found == methods_.end())
    throw JavaError(JavaError::Kind::NoSuchMethod, fmt::format("No such method: {}", method));
  // A copy, since a method may replace itself.
  const Method body = found->second;
  // A JavaError passes unchanged and keeps its kind. Other standard exceptions become Inside with
  // the same message, so callers need to catch one type.
  try {
    return body(arguments);
  } catch (const JavaError&) {
    throw;
  } catch (const std::exception& failure) {
    throw JavaError(JavaError::Kind::Inside, failure.what());
  }
}

JavaValue DesktopObject::GetField(std::string_view name) {
  const auto found = fields_.find(name);
  if (found == fields_.end()) throw JavaError(JavaError::Kind::NoSuchMethod, fmt::format("No such field: {}", name));
  return found->second;
}

void DesktopObject::SetField(std::string_view name, JavaValue value) {
  fields_.insert_or_assign(std::string(name), std::move(value));
}

}  // namespace kelt
