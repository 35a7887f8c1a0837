#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/reflect/value.h"

/// Lenient conversions of what scripts pass. Nil counts as 0 or false, and a text must spell the value; anything that
/// does not convert, or does not fit, throws.
namespace kelt::convert {

double ToDouble(const reflect::Value& value);
bool ToBool(const reflect::Value& value);
/// Halves round to even.
int64_t ToInteger(const reflect::Value& value, int64_t min, int64_t max);

template <class T>
T To(const reflect::Value& value) {
  return static_cast<T>(ToInteger(value, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
}

/// For an array that is the last parameter: scripts pass one table, or its elements one by one.
std::vector<reflect::Value> ToArray(reflect::Rest arguments);
std::vector<std::string> ToTexts(const std::vector<reflect::Value>& values);

}  // namespace kelt::convert
