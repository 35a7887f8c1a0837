/*
 * Reads and writes the colour tags in a text. MarkupReader keeps a stack of open colours: a colour
 * tag pushes, an end tag pops, and the top one applies.
 */
#include "platform/gui/text/markup.h"

#include <fmt/core.h>

#include <charconv>

namespace kelt {
namespace {

constexpr size_t kLongestTag = std::string_view("[RRGGBBAA]").size();

std::optional<Color32> ParseColor(std::string_view digits) {
  if (digits.size() != 6 && digits.size() != 8) return std::nullopt;
  uint32_t value = 0;
  const char* const end = digits.data() + digits.size();
  // Stopping early means a character that is no hex digit, as in "12G456". Eight digits just fill
  // the 32 bits.
  if (std::from_chars(digits.data(), end, value, 16).ptr != end) return std::nullopt;
  // Six digits get full alpha: FF8000 becomes FF8000FF.
  if (digits.size() == 6) value = value << 8 | 0xff;
  const auto channel = [value](int shift) { return static_cast<uint8_t>(value >> shift); };
  return Color32{channel(24), channel(16), channel(8), channel(0)};
}

}  // namespace

bool MarkupReader::ReadTag(std::string_view text, size_t& position) {
  if (text[position] != '[') return false;
  const std::string_view ahead = text.substr(position, kLongestTag);
  const size_t close = ahead.find(']');
  if (close == ahead.npos) return false;

  // An end tag with no colour open is still stepped past, and so is not printed.
  if (ahead.starts_with(kEndColorTag)) {
    if (!colors_.empty()) colors_.pop_back();
  } else if (const std::optional<Color32> color = ParseColor(ahead.substr(1, close - 1))) {
    colors_.push_back(*color);
  } else {
    return false;
  }
  position += close + 1;
  return true;
}

std::optional<Color32> MarkupReader::color() const {
  return colors_.empty() ? std::nullopt : std::optional(colors_.back());
}

std::string ColorTag(Color32 color) {
  return fmt::format("[{:02X}{:02X}{:02X}{:02X}]", color.r, color.g, color.b, color.a);
}

}  // namespace kelt
