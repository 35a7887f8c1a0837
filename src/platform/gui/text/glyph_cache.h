#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/gfx/textures/texture_2d.h"
#include "platform/gui/text/text_layout.h"
#include "platform/gui/widgets/quad_list.h"

namespace kelt {

class Typeface;
struct GlyphBitmap;

/// The one texture that holds the glyphs of every font and size, so that all text can share a draw call. Glyphs are
/// added as they are needed. A full texture is emptied, and doubled if that happens again soon.
class GlyphCache {
 public:
  struct Pen {
    /// What the text was laid out with.
    Ref<Font> font;
    int fontSize = 0;
    float pixelsPerUnit = 1;
    /// Where the layout's upper left corner goes.
    Vector2 origin;
    Color color;
  };

  static GlyphCache& instance();

  /// Adds a quad for each visible character.
  void Print(const TextLayout& layout, const Pen& pen, QuadList& quads);
  /// A fully covered spot, for plain rectangles.
  Rect solidUv();

  const Ref<Texture2D>& texture();
  /// Changes when the texture is emptied, which spoils all quads printed before.
  int generation() const { return generation_; }

 private:
  struct Glyph {
    /// In pixels from the pen.
    Rect area;
    Rect uv;
  };
  /// A row of glyphs of about one height.
  struct Shelf {
    int y, height, used;
  };
  struct Spot {
    int x, y;
  };

  void PrintOnce(const TextLayout& layout, const Pen& pen, QuadList& quads);
  Glyph Find(Typeface& face, char32_t character, int pixelSize);
  Glyph Store(const GlyphBitmap& bitmap);
  std::optional<Spot> Allocate(int width, int height);
  bool MakeRoom();
  void Reset(int side);

  Ref<Texture2D> texture_;
  std::unordered_map<uint64_t, Glyph> glyphs_;
  std::vector<Shelf> shelves_;
  int side_ = 0;
  int generation_ = 0;
  std::optional<int> lastEmptiedFrame_;
};

}  // namespace kelt
