/*
 * Reads a whole text as one number or truth value and gives nothing when it does not fit. Blanks
 * go first, then `Parse` removes what `std::from_chars` does not take, a plus sign or "0x", and
 * demands that the rest is used up.
 */
#include <charconv>

#include "platform/base/text.h"

namespace kelt::text {
namespace {

std::string_view WithoutBlanks(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\n\v\f\r";
  text = text.substr(0, text.find_last_not_of(kBlanks) + 1);
  // An all-blank text is already empty here; `substr` would throw at npos.
  return text.empty() ? text : text.substr(text.find_first_not_of(kBlanks));
}

// `base` is one number for integers and absent for reals, where the test for 16 is then false.
template <class T, class... Base>
std::optional<T> Parse(std::string_view text, Base... base) {
  text = WithoutBlanks(text);
  const size_t length = text.size();
  if (text.starts_with('+')) text.remove_prefix(1);
  if (((base == 16) || ...) && (text.starts_with("0x") || text.starts_with("0X"))) text.remove_prefix(2);
  // If a prefix was removed, a minus behind it would still be read, so "+-5" and "0x-5" are
  // refused here.
  if (text.size() < length && text.starts_with('-')) return std::nullopt;

  T value{};
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value, base...);
  // "12a" stops early, and an empty or overflowing number sets an error.
  return error == std::errc() && stop == end ? std::optional(value) : std::nullopt;
}

}  // namespace

std::optional<int> ParseInt(std::string_view text, int base) { return Parse<int>(text, base); }
std::optional<int64_t> ParseInt64(std::string_view text, int base) { return Parse<int64_t>(text, base); }
std::optional<uint32_t> ParseUint(std::string_view text, int base) { return Parse<uint32_t>(text, base); }
std::optional<uint64_t> ParseUint64(std::string_view text, int base) { return Parse<uint64_t>(text, base); }
std::optional<float> ParseFloat(std::string_view text) { return Parse<float>(text); }
std::optional<double> ParseDouble(std::string_view text) { return Parse<double>(text); }

std::optional<bool> ParseBool(std::string_view text) {
  const std::string word = ToLower(WithoutBlanks(text));
  return word == "true" || word == "false" ? std::optional(word == "true") : std::nullopt;
}

}  // namespace kelt::text
