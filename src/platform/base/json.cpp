/*
 * Stores a JSON value in a single variant and lets callers build, read, edit and compare it. A
 * typed read that meets the wrong kind ends in `Expect`, which throws with the wanted and the
 * found kind. Lookups by name go through `Find`, and `operator[]`, `At` and `Set` differ in what
 * they make of a missing member: a shared null, an Error or a new entry. References and pointers
 * handed out point into the value itself, so a later change to it can leave them dangling.
 */
#include "platform/base/json.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/base/error.h"

namespace kelt {
namespace {

// `Variant` is deduced with its constness, so one template serves both the const and the mutable
// accessors. `json` is needed for the error text alone.
template <class T, class Variant>
auto& Expect(Variant& value, const Json& json, std::string_view expected) {
  auto* held = std::get_if<T>(&value);
  if (!held) Fail("Expected {}, found {}", expected, json.KindName());
  return *held;
}

// Widening 0.1f directly gives 0.10000000149011612. Printing the float in its shortest form,
// "0.1", and parsing that as a double gives 0.1 instead.
double WithShortestDecimals(float value) {
  char digits[32];
  double widened = value;
  std::from_chars(digits, std::to_chars(digits, std::end(digits), value).ptr, widened);
  return widened;
}

}  // namespace

Json::Json() = default;
Json::Json(std::nullptr_t) {}
Json::Json(bool value) : value_(value) {}
Json::Json(int64_t value) : value_(value) {}
Json::Json(float value) : value_(WithShortestDecimals(value)) {}
Json::Json(double value) : value_(value) {}
Json::Json(const char* value) : value_(std::string(value)) {}
Json::Json(std::string_view value) : value_(std::string(value)) {}
Json::Json(std::string value) : value_(std::move(value)) {}
Json::Json(Array elements) : value_(std::move(elements)) {}
Json::Json(Members members) : value_(std::move(members)) {}
Json::Json(const Json&) = default;
Json::Json(Json&&) noexcept = default;
Json::~Json() = default;

// Both assignments go through a temporary, because `other` may be a part of this value.
Json& Json::operator=(const Json& other) { return *this = Json(other); }

Json& Json::operator=(Json&& other) noexcept {
  // The old content ends up in `taken` and is destroyed on return, after the new content is in
  // place. A move onto itself therefore keeps the value.
  Json taken(std::move(other));
  value_.swap(taken.value_);
  return *this;
}

Json Json::Object(std::initializer_list<Member> members) { return Members(members); }
Json Json::List(std::initializer_list<Json> elements) { return Array(elements); }

bool Json::IsNull() const { return std::holds_alternative<std::monostate>(value_); }
bool Json::IsBool() const { return std::holds_alternative<bool>(value_); }
bool Json::IsInteger() const { return std::holds_alternative<int64_t>(value_); }
bool Json::IsNumber() const { return IsInteger() || std::holds_alternative<double>(value_); }
bool Json::IsString() const { return std::holds_alternative<std::string>(value_); }
bool Json::IsArray() const { return std::holds_alternative<Array>(value_); }
bool Json::IsObject() const { return std::holds_alternative<Members>(value_); }

std::string_view Json::KindName() const {
  // Indexed by the variant's alternative, so the order must match the declaration of `value_`.
  // Integers and doubles are separate alternatives with the same name.
  constexpr std::string_view kNames[] = {"null", "boolean", "number", "number", "string", "array", "object"};
  return kNames[value_.index()];
}

bool Json::AsBool() const { return Expect<bool>(value_, *this, "a boolean"); }

int Json::AsInt() const {
  const int64_t value = AsInt64();
  // 3000000000 passes `AsInt64` but throws here.
  if (!std::in_range<int>(value)) Fail("Expected a 32-bit integer, found {}", value);
  return static_cast<int>(value);
}

int64_t Json::AsInt64() const {
  if (IsInteger()) return std::get<int64_t>(value_);
  const double value = Expect<double>(value_, *this, "an integer");
  // NaN fails the first test, because it equals nothing, and the infinities fail the range. 2^63
  // is itself a double but one too large for int64_t, hence `>=` above and `<` below.
  if (value != std::trunc(value) || value < -0x1p63 || value >= 0x1p63) Fail("Expected an integer, found {}", value);
  return static_cast<int64_t>(value);
}

float Json::AsFloat() const { return static_cast<float>(AsDouble()); }

double Json::AsDouble() const {
  // Integers beyond 2^53 may be rounded here.
  return IsInteger() ? static_cast<double>(std::get<int64_t>(value_)) : Expect<double>(value_, *this, "a number");
}

const std::string& Json::AsString() const { return Expect<std::string>(value_, *this, "a string"); }
const Json::Array& Json::AsArray() const { return Expect<Array>(value_, *this, "an array"); }
Json::Array& Json::AsArray() { return Expect<Array>(value_, *this, "an array"); }
const Json::Members& Json::AsObject() const { return Expect<Members>(value_, *this, "an object"); }
Json::Members& Json::AsObject() { return Expect<Members>(value_, *this, "an object"); }
std::string Json::ToText() const { return IsString() ? AsString() : Dump(); }

size_t Json::size() const { return IsArray() ? AsArray().size() : IsObject() ? AsObject().size() : 0; }

const Json* Json::Find(std::string_view name) const {
  if (!IsObject()) return nullptr;
  // A linear search that stops at the first match.
  const auto found = std::ranges::find(AsObject(), name, &Member::first);
  return found == AsObject().end() ? nullptr : &found->second;
}

const Json& Json::operator[](std::string_view name) const {
  // Static, so that the returned reference stays valid. Chains work too: `json["a"]["b"]` is null
  // when "a" is missing.
  static const Json kNull;
  const Json* member = Find(name);
  return member ? *member : kNull;
}

const Json& Json::At(std::string_view name) const {
  if (const Json* member = Find(name)) return *member;
  if (!IsObject()) Fail("Expected an object with the member \"{}\", found {}", name, KindName());
  Fail("The member \"{}\" is missing", name);
}

const Json& Json::At(size_t index) const {
  // `AsArray` throws first for anything but an array. Index 5 in an array of 3 reports at least 6
  // expected, 3 found.
  if (index >= AsArray().size()) Fail("Expected at least {} elements, found {}", index + 1, size());
  return AsArray()[index];
}

Json& Json::Set(std::string_view name, Json value) {
  if (IsNull()) value_ = Members();
  // The cast is sound because this method is not const. For a value that is neither null nor an
  // object, `Find` gives nullptr and `AsObject` below throws.
  if (const Json* member = Find(name)) return const_cast<Json&>(*member) = std::move(value);
  return AsObject().emplace_back(name, std::move(value)).second;
}

void Json::Remove(std::string_view name) {
  if (!IsObject()) return;
  const auto found = std::ranges::find(AsObject(), name, &Member::first);
  if (found != AsObject().end()) AsObject().erase(found);
}

Json& Json::Append(Json element) {
  if (IsNull()) value_ = Array();
  return AsArray().emplace_back(std::move(element));
}

bool Json::operator==(const Json& other) const {
  // An integer equals a double of the same value, so 1 equals 1.0, also inside containers, whose
  // elements come back to this operator. Member order counts: {"a":1,"b":2} differs from
  // {"b":2,"a":1}.
  if (IsNumber() && other.IsNumber() && IsInteger() != other.IsInteger()) return AsDouble() == other.AsDouble();
  return value_ == other.value_;
}

}  // namespace kelt
