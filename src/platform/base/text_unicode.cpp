/*
 * Converts between UTF-8, UTF-16 and UTF-32 and answers questions about characters, with utf8proc
 * for the Unicode data. `Decode` is the one reader of UTF-8 and `AppendUtf8` the one writer, and
 * the conversions are loops around them. A bad byte costs one step, so each loop moves on, and
 * callers choose whether it is kept, replaced or refused.
 */
#include <utf8proc.h>

#include "platform/base/text.h"

namespace kelt::text {
namespace {

constexpr char32_t kReplacement = 0xfffd;

// Steps over one character, or over one byte when there is none.
std::optional<char32_t> Decode(std::string_view text, size_t& position) {
  // The first byte is read without a check, so `position` must be less than the size.
  const auto* start = reinterpret_cast<const uint8_t*>(text.data()) + position;
  utf8proc_int32_t character = *start;
  // ASCII skips the library call. `utf8proc_iterate` returns a negative length for malformed
  // input.
  const auto length = character < 0x80 ? 1 : utf8proc_iterate(start, text.size() - position, &character);
  position += length > 0 ? length : 1;
  return length > 0 ? std::optional<char32_t>(character) : std::nullopt;
}

std::string MapCharacters(std::string_view text, utf8proc_int32_t (*map)(utf8proc_int32_t)) {
  std::string mapped;
  // Only an estimate, as a mapped character can take more or fewer bytes.
  mapped.reserve(text.size());
  for (size_t position = 0; position < text.size();) {
    if (const auto character = Decode(text, position)) {
      AppendUtf8(mapped, map(*character));
    } else {
      // `Decode` has stepped over just the bad byte, which is now one behind `position`; it is
      // copied unchanged.
      mapped += text[position - 1];
    }
  }
  return mapped;
}

// Relies on utf8proc numbering related categories in a row: letters from LU to LO, numbers from ND
// to NO, separators from ZS to ZP.
bool InCategories(char32_t character, utf8proc_category_t first, utf8proc_category_t last) {
  const utf8proc_category_t category = utf8proc_category(character);
  return category >= first && category <= last;
}

bool IsHighSurrogate(char32_t unit) { return unit >= 0xd800 && unit < 0xdc00; }
bool IsLowSurrogate(char32_t unit) { return unit >= 0xdc00 && unit < 0xe000; }

}  // namespace

std::string ToLower(std::string_view text) { return MapCharacters(text, utf8proc_tolower); }
std::string ToUpper(std::string_view text) { return MapCharacters(text, utf8proc_toupper); }

char32_t NextCharacter(std::string_view text, size_t& position) {
  return Decode(text, position).value_or(kReplacement);
}

void AppendUtf8(std::string& text, char32_t character) {
  if (character < 0x80) return text.push_back(static_cast<char>(character));
  uint8_t encoded[4];
  // Surrogates and values above U+10FFFF are not valid code points and become U+FFFD. Four bytes
  // hold the longest encoding.
  const auto length = utf8proc_encode_char(utf8proc_codepoint_valid(character) ? character : kReplacement, encoded);
  text.append(encoded, encoded + length);
}

bool IsValidUtf8(std::string_view text) {
  for (size_t position = 0; position < text.size();) {
    if (!Decode(text, position)) return false;
  }
  return true;
}

std::u32string ToUtf32(std::string_view text) {
  std::u32string characters;
  for (size_t position = 0; position < text.size();) characters += NextCharacter(text, position);
  return characters;
}

std::u16string ToUtf16(std::string_view text) {
  std::u16string units;
  for (size_t position = 0; position < text.size();) {
    const char32_t character = NextCharacter(text, position);
    if (character < 0x10000) {
      units += static_cast<char16_t>(character);
    } else {
      // U+1F600 becomes 0xD83D and 0xDE00. The low half needs no subtraction, because the low ten
      // bits of 0x10000 are zero.
      units += static_cast<char16_t>(0xd800 + ((character - 0x10000) >> 10));
      units += static_cast<char16_t>(0xdc00 + (character & 0x3ff));
    }
  }
  return units;
}

std::string ToUtf8(std::u16string_view text) {
  std::string encoded;
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t character = text[i];
    if (IsHighSurrogate(character) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      // Undoes the split and takes the second unit as well: 0xD83D and 0xDE00 give U+1F600. A
      // surrogate without its partner goes on alone, and `AppendUtf8` replaces it.
      character = 0x10000 + ((character - 0xd800) << 10) + (text[++i] - 0xdc00);
    }
    AppendUtf8(encoded, character);
  }
  return encoded;
}

std::string ToUtf8(std::u32string_view text) {
  std::string encoded;
  for (const char32_t character : text) AppendUtf8(encoded, character);
  return encoded;
}

std::string FromFileContent(std::string_view content) {
  if (content.starts_with("\xef\xbb\xbf")) return std::string(content.substr(3));
  const bool bigEndian = content.starts_with("\xfe\xff");
  // Without a mark the bytes are returned as they are, with no check that they are UTF-8.
  if (!bigEndian && !content.starts_with("\xff\xfe")) return std::string(content);
  std::u16string units;
  // Starts behind the two-byte mark; an odd last byte is dropped.
  for (size_t i = 2; i + 1 < content.size(); i += 2) {
    // Unsigned bytes keep a value from 0x80 up from spreading its sign into the other half.
    const uint8_t high = content[bigEndian ? i : i + 1];
    const uint8_t low = content[bigEndian ? i + 1 : i];
    units += static_cast<char16_t>(high << 8 | low);
  }
  return ToUtf8(units);
}

bool IsWhiteSpace(char32_t character) {
  // Tab to carriage return and U+0085 are control characters in Unicode, so the separator
  // categories would miss them.
  return (character >= '\t' && character <= '\r') || character == 0x85 ||
         InCategories(character, UTF8PROC_CATEGORY_ZS, UTF8PROC_CATEGORY_ZP);
}

bool IsLetter(char32_t character) { return InCategories(character, UTF8PROC_CATEGORY_LU, UTF8PROC_CATEGORY_LO); }
bool IsNumber(char32_t character) { return InCategories(character, UTF8PROC_CATEGORY_ND, UTF8PROC_CATEGORY_NO); }

}  // namespace kelt::text
