#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/reflect/fwd.h"

namespace kelt {

/// Each stores the parsed value and returns true, or stores the default and returns false.
class SafeParse {
 public:
  static bool ParseToInt(std::string_view text, int defaultValue, int& value);
  static bool ParseToUint(std::string_view text, uint32_t defaultValue, uint32_t& value);
  static bool ParseToInt64(std::string_view text, int64_t defaultValue, int64_t& value);
  static bool ParseToUint64(std::string_view text, uint64_t defaultValue, uint64_t& value);
  /// Allows an exponent and group separators.
  static bool ParseToFloat(std::string_view text, float defaultValue, float& value);
  static bool ParseToBool(std::string_view text, bool defaultValue, bool& value);

  /// A member of a described enumeration, by its name or as a number.
  template <class T>
  static bool ParseToEnum(std::string_view text, bool ignoreCase, T defaultValue, T& value) {
    const std::optional<int64_t> number = FindEnumMember(reflect::ClassOf<T>(), text, ignoreCase);
    value = number ? static_cast<T>(*number) : defaultValue;
    return number.has_value();
  }

 private:
  static std::optional<int64_t> FindEnumMember(const reflect::Class& type, std::string_view text, bool ignoreCase);
};

}  // namespace kelt
