#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/base/math/color.h"
#include "platform/base/math/geometry.h"
#include "platform/reflect/ref.h"

namespace kelt {

class Font;

/// All lengths are UI units.
struct TextStyle {
  /// Empty for the default font.
  Ref<Font> font = {};
  /// The size of the em.
  int size = 24;
  /// Added between characters, and between lines.
  Vector2 spacing = {};
  /// Whether "[RRGGBB]" and "[RRGGBBAA]" set a colour and "[-]" returns to the one before.
  bool markup = true;

  float lineHeight() const { return static_cast<float>(RoundToInt(static_cast<float>(size) * 1.2f)); }
  bool operator==(const TextStyle&) const = default;
};

/// The room for a text. Zero sets no limit.
struct TextBox {
  float width = 0;
  int maxLines = 0;
  /// From 0 (left) to 1 (right).
  float alignment = 0;
};

struct PrintedCharacter {
  char32_t character = 0;
  /// Of its first byte in the text.
  int index = 0;
  int line = 0;
  /// As wide as the character advances and as high as a line, so the boxes of one line share their y.
  Rect box = {};
  /// From markup.
  std::optional<Color32> color = {};
};

/// A text broken into lines. Its origin is the upper left corner, and y falls from there.
struct TextLayout {
  /// Blanks are printed; markup and line breaks are not.
  std::vector<PrintedCharacter> characters;
  Vector2 size;
  int lineCount = 0;
  /// Whether `maxLines` left something out.
  bool truncated = false;
};

/// Lines break at blanks and between Chinese characters, and within a word only when it is wider than the box.
TextLayout LayOutText(std::string_view text, const TextStyle& style, const TextBox& box = {});

}  // namespace kelt
