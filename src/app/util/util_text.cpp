#include <algorithm>

#include "app/game_config.h"
#include "app/util/util.h"
#include "platform/base/crypto.h"
#include "platform/base/error.h"
#include "platform/base/text.h"
#include "tools/generators/creat_hx_map_file.h"

namespace kelt {
namespace {

// A backslash, "u" and four digits.
constexpr size_t kEscapeLength = 6;

bool StartsWithEscape(std::u16string_view units) {
  return units.size() >= kEscapeLength && units[0] == u'\\' && (units[1] == u'u' || units[1] == u'U');
}

std::optional<uint32_t> EscapedUnit(std::u16string_view escape) {
  const std::string digits = text::Trim(text::ToUtf8(escape.substr(2)));
  if (digits.find_first_not_of("0123456789abcdefABCDEF") != digits.npos) return std::nullopt;
  return text::ParseUint(digits, 16);
}

bool UsesSubstitutionCodec() { return GameConfig::instance()->checkXXKey == "kx"; }

}  // namespace

std::string Util::Uid(std::string_view uid) { return std::string(uid.substr(uid.rfind('_') + 1)); }

bool Util::IsNumeric(std::string_view text) {
  return !text.empty() && std::ranges::all_of(text::ToUtf32(text), text::IsNumber);
}

bool Util::IsNumber(std::string_view text) { return text.find_first_not_of("0123456789") == text.npos; }

std::string Util::Encode(std::string_view message) { return crypto::ToBase64(AsBytes(message)); }

std::string Util::Decode(std::string_view message) { return std::string(AsText(crypto::FromBase64(message))); }

std::string Util::Base64Encode(std::string_view text) { return Encode(Encode(text)); }

std::string Util::Base64Decode(std::string_view text) { return Decode(Decode(text)); }

std::string Util::UnicodeEncode(std::string_view text) {
  std::string escaped;
  for (const char16_t unit : text::ToUtf16(text)) {
    if (unit > u' ' && unit <= u'~') {
      escaped += static_cast<char>(unit);
    } else {
      escaped += fmt::format("\\u{:04x}", static_cast<int>(unit));
    }
  }
  return escaped;
}

std::string Util::UnicodeDecode(std::string_view text) {
  if (!text::Contains(text, "\\u") && !text::Contains(text, "\\U")) return std::string(text);
  const std::u16string units = text::ToUtf16(text);
  std::u16string decoded;
  for (std::u16string_view rest = units; !rest.empty();) {
    const std::u16string_view piece = rest.substr(0, StartsWithEscape(rest) ? kEscapeLength : 1);
    if (const auto unit = piece.size() == kEscapeLength ? EscapedUnit(piece) : std::nullopt) {
      decoded += static_cast<char16_t>(*unit);
    } else {
      decoded += piece;
    }
    rest.remove_prefix(piece.size());
  }
  return text::ToUtf8(decoded);
}

std::string Util::md5(std::string_view source) { return crypto::Md5Hex(source); }

std::string Util::md5file(std::string_view file) {
  try {
    return crypto::Md5HexOfFile(file);
  } catch (const Error& error) {
    Fail("md5file() fail, error:{}", error.what());
  }
}

std::string Util::Md5Sum(std::string_view input) {
  std::string ascii;
  for (const char16_t unit : text::ToUtf16(input)) ascii += unit < 0x80 ? static_cast<char>(unit) : '?';
  return text::ToUpper(md5(ascii));
}

std::string Util::EncodeHtpStr(const std::string& text) {
  return UsesSubstitutionCodec() ? CreatHXMapFile::GetReplaceStr(text) : Encode(text);
}

std::string Util::DencodeHtpStr(const std::string& text) {
  return UsesSubstitutionCodec() ? CreatHXMapFile::GetDecReplaceStr(text) : Decode(text);
}

}  // namespace kelt
