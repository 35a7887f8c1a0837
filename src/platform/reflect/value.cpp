/*
 * Builds the values that pass between scripts, files and C++, and gives their kind, text and
 * equality. A Value holds one alternative of a variant. Constructors turn null instances and empty
 * script handles into nil, and the other methods rely on that.
 */
#include "platform/reflect/value.h"

#include <cstring>

#include "platform/base/text.h"
#include "platform/reflect/class.h"

namespace kelt::reflect {

Instance Instance::Of(Object& object) {
  const Class& type = object.GetClass();
  // The cast to void* gives the start of the most derived object, the address that fits the class
  // from GetClass. An undescribed class is presented as a plain Object instead, with the address
  // of that part.
  if (type.described()) return {&type, dynamic_cast<void*>(&object), &object};
  return {&ClassOf<Object>(), &object, &object};
}

// Copies bytes, so the source must be trivially copyable. The shared pointer keeps the copy alive.
Instance Instance::CopyOf(const Class& type, const void* source, size_t size) {
  const std::shared_ptr<std::byte[]> copy(new std::byte[size]);
  std::memcpy(copy.get(), source, size);
  return {&type, copy.get(), nullptr, copy};
}

void* Instance::As(const Class& base) const { return alive() ? type->Upcast(address, base) : nullptr; }

Value::Value() = default;
Value::Value(std::nullptr_t) {}
Value::Value(bool value) : value_(value) {}
Value::Value(int64_t value) : value_(value) {}
Value::Value(double value) : value_(value) {}
// Without this overload a string literal would convert to bool.
Value::Value(const char* value) : value_(std::string(value)) {}
Value::Value(std::string_view value) : value_(std::string(value)) {}
Value::Value(std::string value) : value_(std::move(value)) {}
Value::Value(List elements) : value_(std::move(elements)) {}
Value::Value(Map entries) : value_(std::move(entries)) {}
Value::Value(const Value&) = default;
Value::Value(Value&&) noexcept = default;
Value& Value::operator=(const Value&) = default;
Value& Value::operator=(Value&&) noexcept = default;
Value::~Value() = default;

Value::Value(Instance instance) {
  if (instance.address) value_ = std::move(instance);
}

Value::Value(Script value) {
  // Never storing an empty handle lets kind() dereference it unchecked.
  if (value) value_ = std::move(value);
}

Kind Value::kind() const {
  if (const Script* script = If<Script>()) return (*script)->kind();
  // Must follow the order of the variant's alternatives. Scripts have returned above and have no
  // entry.
  constexpr Kind kByIndex[] = {Kind::Nil,    Kind::Bool,     Kind::Integer, Kind::Number,
                               Kind::String, Kind::Instance, Kind::List,    Kind::Map};
  return kByIndex[value_.index()];
}

std::string Value::ToText() const {
  if (IsNil()) return {};
  if (const auto* flag = If<bool>()) return text::FromBool(*flag);
  if (const auto* integer = If<int64_t>()) return std::to_string(*integer);
  if (const auto* number = If<double>()) return text::FromNumber(*number);
  if (const auto* string = If<std::string>()) return *string;
  if (const auto* instance = If<Instance>()) {
    if (!instance->alive()) return "null";
    const Member* const toString = instance->type->FindMember("ToString");
    return toString ? toString->Invoke(*this).ToText() : instance->type->fullName();
  }
  // Lists, maps and script values give just the name of their kind, such as "table" or "function".
  return Type{kind()}.Name();
}

bool Value::operator==(const Value& other) const {
  const Script* const mine = If<Script>();
  const Script* const theirs = other.If<Script>();
  // The variant compares the alternative first, so the integer 1 and the number 1.0 differ, and a
  // script value never equals any other kind of value.
  if (!mine || !theirs) return value_ == other.value_;
  // A later machine may reuse the addresses of a closed one.
  return *mine == *theirs ||
         ((*mine)->identity() == (*theirs)->identity() && !(*mine)->released() && !(*theirs)->released());
}

}  // namespace kelt::reflect
