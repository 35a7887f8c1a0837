#include "app/util/convert.h"

#include <cmath>

#include "platform/base/error.h"
#include "platform/base/text.h"
#include "platform/reflect/marshal.h"

namespace kelt::convert {
namespace {

using reflect::Value;

// Without the detour through a double, which would lose the low bits of a large one.
std::optional<int64_t> ExactInteger(const Value& value) {
  if (const auto* integer = value.If<int64_t>()) return *integer;
  const auto* text = value.If<std::string>();
  return text ? text::ParseInt64(*text) : std::nullopt;
}

std::optional<int64_t> Rounded(double number) {
  const double whole = std::nearbyint(number);
  // The upper bound is exclusive because 2^63 itself does not fit an int64_t, while -2^63 does.
  // NaN fails both comparisons and gives none, so the cast never sees it.
  return whole >= -0x1p63 && whole < 0x1p63 ? std::optional(static_cast<int64_t>(whole)) : std::nullopt;
}

}  // namespace

double ToDouble(const Value& value) {
  if (value.IsNil()) return 0;
  if (const auto* flag = value.If<bool>()) return *flag;
  if (const auto* integer = value.If<int64_t>()) return static_cast<double>(*integer);
  if (const auto* number = value.If<double>()) return *number;
  const auto* text = value.If<std::string>();
  const std::optional<double> parsed = text ? text::ParseDouble(*text) : std::nullopt;
  if (!parsed) Fail("\"{}\" is not a number", value.ToText());
  return *parsed;
}

bool ToBool(const Value& value) {
  const auto* text = value.If<std::string>();
  if (!text) return ToDouble(value) != 0;
  const std::optional<bool> parsed = text::ParseBool(*text);
  if (!parsed) Fail("\"{}\" is neither true nor false", *text);
  return *parsed;
}

int64_t ToInteger(const Value& value, int64_t min, int64_t max) {
  std::optional<int64_t> integer = ExactInteger(value);
  // A double of 2.5 comes this way and gives 2, and 3.5 gives 4. Nil gives 0, which must still lie
  // within the range.
  if (!integer) integer = Rounded(ToDouble(value));
  if (!integer || *integer < min || *integer > max) Fail("{} is not between {} and {}", value.ToText(), min, max);
  return *integer;
}

std::vector<Value> ToArray(reflect::Rest arguments) {
  std::vector<Value>& values = arguments.values;
  // Only a lone argument can be the table: ({1, 2}) and (1, 2) both give two elements, while ({1,
  // 2}, 3) keeps the table as its first. A lone nil gives an empty list, but two nils stay two
  // elements.
  if (values.size() != 1) return std::move(values);
  if (values[0].IsNil()) return {};
  return values[0].kind() == reflect::Kind::List ? reflect::FromValue<std::vector<Value>>(values[0]) : values;
}

std::vector<std::string> ToTexts(const std::vector<Value>& values) {
  std::vector<std::string> texts;
  for (const Value& value : values) texts.push_back(value.ToText());
  return texts;
}

}  // namespace kelt::convert
