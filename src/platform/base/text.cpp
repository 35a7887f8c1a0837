/*
 * Cuts, joins and re-encodes UTF-8 text, mostly by byte offsets. White-space trimming and
 * capitalizing step through whole characters with `NextCharacter`; searches for separators compare
 * bytes, which works because valid UTF-8 never has an ASCII byte inside a longer character. The
 * functions keep no state and build on one another, as the form encoding does on percent encoding
 * and `ReplaceAll`.
 */
#include "platform/base/text.h"

#include <algorithm>
#include <charconv>

namespace kelt::text {
namespace {

bool IsAsciiLetterOrDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

// `NextCharacter` moves `rest` past the first character, however many bytes it has, so the cut
// does not split it. It needs a position inside the text, hence the check for an empty one.
std::string Capitalize(std::string_view text) {
  size_t rest = 0;
  if (!text.empty()) NextCharacter(text, rest);
  return ToUpper(text.substr(0, rest)) + ToLower(text.substr(rest));
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) { return a == b || ToLower(a) == ToLower(b); }

std::string Trim(std::string_view text) {
  // Both ends start at the size, so a text of only white space gives an empty piece. For " a b "
  // the loop leaves begin 1 and end 4.
  size_t begin = text.size();
  size_t end = text.size();
  for (size_t position = 0; position < text.size();) {
    const size_t start = position;
    if (IsWhiteSpace(NextCharacter(text, position))) continue;
    begin = std::min(begin, start);
    end = position;
  }
  return std::string(text.substr(begin, end - begin));
}

std::string Trim(std::string_view text, std::string_view characters) {
  return TrimEnd(TrimStart(text, characters), characters);
}

std::string TrimStart(std::string_view text, std::string_view characters) {
  // `find_first_not_of` gives npos when nothing remains, and `substr` would throw for that start;
  // the minimum turns it into an empty result.
  return std::string(text.substr(std::min(text.find_first_not_of(characters), text.size())));
}

std::string TrimEnd(std::string_view text, std::string_view characters) {
  // When nothing remains, npos + 1 wraps to 0 and the result is empty.
  return std::string(text.substr(0, text.find_last_not_of(characters) + 1));
}

bool IsBlank(std::string_view text) { return Trim(text).empty(); }

std::vector<std::string> Split(std::string_view text, char separator, Empties empties) {
  return Split(text, std::string_view(&separator, 1), empties);
}

std::vector<std::string> Split(std::string_view text, std::string_view separator, Empties empties) {
  std::vector<std::string> pieces;
  while (true) {
    // An empty separator would match at 0 forever, so the text then stays one piece.
    const size_t end = separator.empty() ? text.npos : text.find(separator);
    const std::string_view piece = text.substr(0, end);
    if (!piece.empty() || empties == Empties::Keep) pieces.emplace_back(piece);
    if (end == text.npos) return pieces;
    text.remove_prefix(end + separator.size());
  }
}

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    // Removes the line just stored, which leaves its break in front. "a\r\n\nb" gives "a", "" and
    // "b".
    text.remove_prefix(lines.emplace_back(text.substr(0, text.find_first_of("\r\n"))).size());
    if (!text.empty()) text.remove_prefix(text.starts_with("\r\n") ? 2 : 1);
  }
  return lines;
}

std::string Join(std::span<const std::string> pieces, std::string_view separator) {
  std::string joined;
  for (const std::string& piece : pieces) {
    // Compares addresses, not contents, so a later piece equal to the first still gets its
    // separator.
    if (&piece != pieces.data()) joined += separator;
    joined += piece;
  }
  return joined;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  std::string replaced;
  // The search goes on behind each match, so text put in from `to` is not searched again.
  for (size_t match; !from.empty() && (match = text.find(from)) != text.npos;) {
    replaced.append(text.substr(0, match)).append(to);
    text.remove_prefix(match + from.size());
  }
  replaced += text;
  return replaced;
}

std::string PercentEncode(std::string_view text, std::string_view keep) {
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  std::string encoded;
  for (const char character : text) {
    const auto byte = static_cast<unsigned char>(character);
    if (IsAsciiLetterOrDigit(character) || Contains(keep, character)) {
      encoded += character;
    } else {
      encoded += {'%', kDigits[byte >> 4], kDigits[byte & 15]};
    }
  }
  return encoded;
}

std::string PercentDecode(std::string_view text) {
  std::string decoded;
  for (size_t i = 0; i < text.size(); ++i) {
    uint8_t byte = 0;
    const char* digits = text.data() + i + 1;
    // Both digits must exist and be hexadecimal: "%41" becomes "A", while "%4" and "%4g" stay.
    const bool escape =
        text[i] == '%' && i + 2 < text.size() && std::from_chars(digits, digits + 2, byte, 16).ptr == digits + 2;
    decoded += escape ? static_cast<char>(byte) : text[i];
    if (escape) i += 2;
  }
  return decoded;
}

// A plus sign is already "%2B" when blanks turn into "+". Decoding must run the other way round,
// or a decoded "%2B" would end up as a blank.
std::string FormEncode(std::string_view text) { return ReplaceAll(PercentEncode(text, " -_.!*()"), " ", "+"); }
std::string FormDecode(std::string_view text) { return PercentDecode(ReplaceAll(text, "+", " ")); }

}  // namespace kelt::text
