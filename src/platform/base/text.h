#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

/// UTF-8 text. Nothing here depends on the process locale.
namespace kelt::text {

/// Letter by letter, for all of Unicode. Bytes that are not UTF-8 stay.
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
/// The first letter in upper case, and the others in lower case.
std::string Capitalize(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

/// Removes Unicode white space, or the given ASCII characters.
std::string Trim(std::string_view text);
std::string Trim(std::string_view text, std::string_view characters);
std::string TrimStart(std::string_view text, std::string_view characters);
std::string TrimEnd(std::string_view text, std::string_view characters);
/// Empty, or only white space.
bool IsBlank(std::string_view text);

enum class Empties { Keep, Drop };
/// An empty text has one empty piece.
std::vector<std::string> Split(std::string_view text, char separator, Empties empties = Empties::Keep);
std::vector<std::string> Split(std::string_view text, std::string_view separator, Empties empties = Empties::Keep);
/// Lines end in "\n", "\r\n" or "\r". A break at the very end starts no further line.
std::vector<std::string> SplitLines(std::string_view text);
std::string Join(std::span<const std::string> pieces, std::string_view separator);
/// Left to right, without overlap. An empty `from` matches nothing.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);
inline bool Contains(std::string_view text, std::string_view part) { return text.find(part) != text.npos; }
inline bool Contains(std::string_view text, char character) { return text.find(character) != text.npos; }

/// Whatever is malformed becomes U+FFFD.
std::u16string ToUtf16(std::string_view text);
std::u32string ToUtf32(std::string_view text);
std::string ToUtf8(std::u16string_view text);
std::string ToUtf8(std::u32string_view text);
void AppendUtf8(std::string& text, char32_t character);
/// Decodes the character at `position`, which must lie inside the text, and steps past it.
char32_t NextCharacter(std::string_view text, size_t& position);
bool IsValidUtf8(std::string_view text);
/// The text of a file: without a UTF-8 byte-order mark, and converted when it starts with that of UTF-16.
std::string FromFileContent(std::string_view content);

bool IsWhiteSpace(char32_t character);
bool IsLetter(char32_t character);
/// Any Unicode number: digits of every script, fractions, Roman numerals.
bool IsNumber(char32_t character);

/// The whole text must be one number that fits; blanks around it and a sign are allowed. Base 16 also takes "0x".
std::optional<int> ParseInt(std::string_view text, int base = 10);
std::optional<int64_t> ParseInt64(std::string_view text, int base = 10);
std::optional<uint32_t> ParseUint(std::string_view text, int base = 10);
std::optional<uint64_t> ParseUint64(std::string_view text, int base = 10);
/// These also take an exponent, "NaN" and "Infinity", but no group separators.
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);
/// "true" or "false", in any case.
std::optional<bool> ParseBool(std::string_view text);

/// "True" or "False".
std::string FromBool(bool value);
/// At most 7 significant digits for a float and 15 for a double: "1", "0.1", "1E+20", "NaN", "-Infinity".
std::string FromNumber(float value);
std::string FromNumber(double value);

/// One value for `Format`.
class Argument {
 public:
  using Value = std::variant<std::string, int64_t, uint64_t, float, double>;

  Argument(std::string text) : value_(std::move(text)) {}
  Argument(std::string_view text) : value_(std::string(text)) {}
  Argument(const char* text) : value_(std::string(text)) {}
  Argument(bool value) : value_(FromBool(value)) {}
  template <std::signed_integral T>
  Argument(T value) : value_(int64_t{value}) {}
  template <std::unsigned_integral T>
  Argument(T value) : value_(uint64_t{value}) {}
  Argument(float value) : value_(value) {}
  Argument(double value) : value_(value) {}

  const Value& value() const { return value_; }

 private:
  Value value_;
};

/// A number in a form: D (digits), X or x (hexadecimal), F (decimals), N (decimals and groups), P (percent) or G, each
/// with an optional count, as in "D2" and "F1"; or a picture such as "0.00", "00" and "#,##0.#". Halves round away from
/// zero. A text ignores the form.
std::string FormatValue(const Argument& value, std::string_view form = {});

/// Fills a pattern that comes from a text table or a script: "{0}", "{1:F2}", "{0,-8}"; "{{" and "}}" are braces.
/// Throws when the pattern is malformed or names a missing argument.
std::string Format(std::string_view pattern, std::span<const Argument> arguments);
inline std::string Format(std::string_view pattern, std::initializer_list<Argument> arguments) {
  return Format(pattern, std::span(arguments.begin(), arguments.size()));
}

/// Every byte but letters, digits and those in `keep` becomes "%" and two upper-case digits.
std::string PercentEncode(std::string_view text, std::string_view keep = "-_.~");
/// A malformed escape stays as it is.
std::string PercentDecode(std::string_view text);
/// As in a posted form: a blank is "+", and - _ . ! * ( ) stay.
std::string FormEncode(std::string_view text);
std::string FormDecode(std::string_view text);

}  // namespace kelt::text
