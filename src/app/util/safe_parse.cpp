#include "app/util/safe_parse.h"

#include "platform/base/text.h"
#include "platform/reflect/class.h"

namespace kelt {
namespace {

template <class T>
bool Store(std::optional<T> parsed, T defaultValue, T& value) {
  value = parsed.value_or(defaultValue);
  return parsed.has_value();
}

// Group separators count only before the decimal point.
std::string WithoutGroups(std::string_view number) {
  const size_t end = std::min(number.find_first_of(".eE"), number.size());
  return text::ReplaceAll(number.substr(0, end), ",", "").append(number.substr(end));
}

}  // namespace

bool SafeParse::ParseToInt(std::string_view text, int defaultValue, int& value) {
  return Store(text::ParseInt(text), defaultValue, value);
}

bool SafeParse::ParseToUint(std::string_view text, uint32_t defaultValue, uint32_t& value) {
  return Store(text::ParseUint(text), defaultValue, value);
}

bool SafeParse::ParseToInt64(std::string_view text, int64_t defaultValue, int64_t& value) {
  return Store(text::ParseInt64(text), defaultValue, value);
}

bool SafeParse::ParseToUint64(std::string_view text, uint64_t defaultValue, uint64_t& value) {
  return Store(text::ParseUint64(text), defaultValue, value);
}

bool SafeParse::ParseToFloat(std::string_view text, float defaultValue, float& value) {
  return Store(text::ParseFloat(WithoutGroups(text)), defaultValue, value);
}

bool SafeParse::ParseToBool(std::string_view text, bool defaultValue, bool& value) {
  return Store(text::ParseBool(text), defaultValue, value);
}

std::optional<int64_t> SafeParse::FindEnumMember(const reflect::Class& type, std::string_view text, bool ignoreCase) {
  const std::string name = text::Trim(text);
  for (const reflect::Class::Enumerator& member : type.enumerators()) {
    if (ignoreCase ? text::EqualsIgnoreCase(member.name, name) : member.name == name) return member.value;
  }
  return text::ParseInt64(name);
}

}  // namespace kelt
