/*
 * Breaks a text into lines and gives each character its box. Decode first strips the markup and
 * measures the characters; then LineLength decides how many fit on the next line and AddLine
 * places them from the left. Alignment comes last, because without a box width the lines align
 * within the widest of them, which is known only at the end.
 */
#include "platform/gui/text/text_layout.h"

#include <algorithm>
#include <span>

#include "platform/base/text.h"
#include "platform/gui/text/font.h"
#include "platform/gui/text/markup.h"
#include "platform/gui/text/typeface.h"

namespace kelt {
namespace {

using Characters = std::span<const PrintedCharacter>;

// A box that was sized to its text must hold that text, whatever the rounding.
constexpr float kWidthTolerance = 0.01f;

constexpr std::u32string_view kNeverFirst = U",.!?;:)]}%，。、！？；：）】》」』”’…";
constexpr std::u32string_view kNeverLast = U"([{（【《「『“‘";

bool IsBlank(char32_t c) { return c == U' '; }

// The scripts of East Asia, which put no blanks between words, and pictographs.
bool StandsAlone(char32_t c) { return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFFEF) || c >= 0x1F000; }

bool MayBreakBetween(char32_t before, char32_t after) {
  // The blank is tested first, so even a closing mark may start a line after one.
  if (IsBlank(before)) return true;
  if (kNeverFirst.find(after) != kNeverFirst.npos || kNeverLast.find(before) != kNeverLast.npos) return false;
  return StandsAlone(before) || StandsAlone(after);
}

// The characters with their widths and colours, but no places yet. Line breaks are among them.
std::vector<PrintedCharacter> Decode(std::string_view text, const TextStyle& style) {
  const Ref<Font> font = style.font ? style.font : Font::Default();
  std::vector<PrintedCharacter> characters;
  characters.reserve(text.size());
  MarkupReader markup;
  for (size_t position = 0; position < text.size();) {
    if (style.markup && markup.ReadTag(text, position)) continue;
    const int index = static_cast<int>(position);
    char32_t character = text::NextCharacter(text, position);
    if (character == U'\t') character = U' ';
    // Other control characters are dropped, so "\r\n" breaks a line once.
    if (character < U' ' && character != U'\n') continue;
    Typeface* const face = character == U'\n' ? nullptr : font->FaceFor(character);
    const float width = face ? face->Advance(character) * static_cast<float>(style.size) : 0;
    characters.push_back({character, index, 0, {0, 0, width, style.lineHeight()}, markup.color()});
  }
  return characters;
}

// How many characters go on the next line; at least one, unless it is empty. Blanks may hang over its end.
size_t LineLength(Characters rest, float spacing, float room) {
  // Zero stands for no break found, as one is recorded only after the first character. With widths
  // of 10, no spacing and room for 35, "ab cd" overflows at c, where a break was just noted, and
  // the line takes the 3 characters "ab ".
  size_t lastBreak = 0;
  float x = 0;
  for (size_t i = 0; i < rest.size(); ++i) {
    const char32_t character = rest[i].character;
    if (character == U'\n') return i;
    if (room > 0 && i > 0 && !IsBlank(character)) {
      if (MayBreakBetween(rest[i - 1].character, character)) lastBreak = i;
      // With no break to go back to, the word is split here. Since i is above zero, each line
      // takes at least one character and the caller's loop advances.
      if (x + rest[i].box.width > room + kWidthTolerance) return lastBreak > 0 ? lastBreak : i;
    }
    x += rest[i].box.width + spacing;
  }
  return rest.size();
}

// Returns the line's width.
float AddLine(Characters line, bool wrapped, const TextStyle& style, TextLayout& layout) {
  const float top = -static_cast<float>(layout.lineCount) * (style.lineHeight() + style.spacing.y);
  float x = 0;
  float width = 0;
  for (PrintedCharacter printed : line) {
    printed.line = layout.lineCount;
    printed.box.x = x;
    printed.box.y = top - printed.box.height;
    layout.characters.push_back(printed);
    // Blanks at a wrapped line's end do not count, or they would shift aligned text. One between
    // words counts through the character after it.
    if (!wrapped || !IsBlank(printed.character)) width = printed.box.xMax();
    x += printed.box.width + style.spacing.x;
  }
  ++layout.lineCount;
  // With a line height of 29 and a spacing of 3, the second line starts at -32 and the text is 61
  // high.
  layout.size.y = style.lineHeight() - top;
  return width;
}

}  // namespace

TextLayout LayOutText(std::string_view text, const TextStyle& style, const TextBox& box) {
  const std::vector<PrintedCharacter> decoded = Decode(text, style);
  TextLayout layout;
  if (decoded.empty()) return layout;
  layout.characters.reserve(decoded.size());

  std::vector<float> widths;
  for (Characters rest = decoded;;) {
    const size_t length = LineLength(rest, style.spacing.x, box.width);
    const bool isLast = length == rest.size();
    const bool wrapped = !isLast && rest[length].character != U'\n';
    const float width = AddLine(rest.first(length), wrapped, style, layout);
    // The tolerance can let a line be slightly wider than the box; the cap keeps its alignment
    // shift from going negative.
    widths.push_back(box.width > 0 ? std::min(width, box.width) : width);
    if (isLast) break;
    // A line break is skipped, but a wrapped line has none to skip. After a final line break, the
    // empty rest still makes a line of its own, unless the line limit is reached.
    rest = rest.subspan(wrapped ? length : length + 1);
    if (layout.lineCount == box.maxLines) {
      layout.truncated = !rest.empty();
      break;
    }
  }

  layout.size.x = std::ranges::max(widths);
  const float room = box.width > 0 ? box.width : layout.size.x;
  // A line of 60 in a box of 100 moves by 20 at alignment 0.5.
  for (PrintedCharacter& printed : layout.characters) printed.box.x += (room - widths[printed.line]) * box.alignment;
  return layout;
}

}  // namespace kelt
