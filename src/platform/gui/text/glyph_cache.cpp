/*
 * Turns laid-out text into textured quads and draws each glyph into one shared texture when it is
 * first wanted. PrintOnce asks Find for the glyph of each character; on a miss, Store renders it,
 * takes a place from Allocate and copies the pixels in. When no place is left, MakeRoom empties or
 * doubles the texture through Reset, which also forgets all glyphs and shelves and raises the
 * generation. Print watches that number and starts its text again when it changes, because quads
 * made before point at places that no longer hold their glyphs.
 */
#include "platform/gui/text/glyph_cache.h"

#include <cmath>

#include "platform/base/time.h"
#include "platform/gui/text/font.h"
#include "platform/gui/text/typeface.h"

namespace kelt {
namespace {

constexpr int kFirstSide = 1024;
constexpr int kLargestSide = 4096;
constexpr int kFramesBetweenEmptyings = 300;
constexpr int kLargestPixelSize = 192;
// Each glyph has a clear rim, so that filtering fades its edge and reaches no neighbour.
constexpr int kRim = 1;
constexpr int kShelfStep = 4;
constexpr int kSolidSide = 4;
// White rather than black: glyphs change only the alpha, so filtering between a glyph and its rim
// cannot darken the edge.
constexpr Color32 kClear = {255, 255, 255, 0};
// How far the baseline lies below the middle of a line, in ems. It centres capitals and Chinese characters.
constexpr float kBaselineDrop = 0.35f;

// A tag replaces the pen's colour, but the alphas multiply, so marked text fades with the rest:
// 0.5 in both gives 0.25.
Color Inked(Color pen, std::optional<Color32> markup) {
  if (!markup) return pen;
  const Color color = markup->ToColor();
  return color.WithAlpha(color.a * pen.a);
}

}  // namespace

GlyphCache& GlyphCache::instance() {
  static GlyphCache cache;
  return cache;
}

const Ref<Texture2D>& GlyphCache::texture() {
  if (!texture_) Reset(kFirstSide);
  return texture_;
}

Rect GlyphCache::solidUv() {
  const float middle = kSolidSide / 2.0f / static_cast<float>(texture()->width());
  return {middle, middle, 0, 0};
}

void GlyphCache::Print(const TextLayout& layout, const Pen& pen, QuadList& quads) {
  texture();
  const size_t start = quads.size();
  // This ends: within a frame, the texture is emptied again only to grow.
  for (int printedIn = -1; printedIn != generation_;) {
    printedIn = generation_;
    quads.resize(start);
    PrintOnce(layout, pen, quads);
  }
  texture_->Apply();
}

void GlyphCache::PrintOnce(const TextLayout& layout, const Pen& pen, QuadList& quads) {
  const Ref<Font> font = pen.font ? pen.font : Font::Default();
  const float fontSize = static_cast<float>(pen.fontSize);
  // Size 24 at 1.5 pixels per unit is rendered at 36 pixels, and a texel then covers 24 / 36 of a
  // unit. Beyond the limit the glyph is stretched: size 300 at 1 is rendered at 192, with 1.5625
  // units to a texel.
  const int pixelSize = Clamp(RoundToInt(fontSize * pen.pixelsPerUnit), 1, kLargestPixelSize);
  const float unitsPerTexel = fontSize / static_cast<float>(pixelSize);
  const auto onPixel = [&](float units) { return std::round(units * pen.pixelsPerUnit) / pen.pixelsPerUnit; };

  for (const PrintedCharacter& printed : layout.characters) {
    const Color color = Inked(pen.color, printed.color);
    Typeface* const face = font->FaceFor(printed.character);
    if (!face || color.a <= 0) continue;
    const auto [area, uv] = Find(*face, printed.character, pixelSize);
    if (area.width == 0) continue;
    const float x = onPixel(pen.origin.x + printed.box.x);
    const float y = onPixel(pen.origin.y + printed.box.center().y - fontSize * kBaselineDrop);
    quads.push_back({{x + area.x * unitsPerTexel, y + area.y * unitsPerTexel, area.width * unitsPerTexel,
                      area.height * unitsPerTexel},
                     uv,
                     color});
  }
}

GlyphCache::Glyph GlyphCache::Find(Typeface& face, char32_t character, int pixelSize) {
  // The parts cannot overlap: a character fits in the lower 24 bits, and the pixel size in the 8
  // above them as long as its limit stays below 256.
  const uint64_t key = static_cast<uint64_t>(face.id()) << 32 | static_cast<uint64_t>(pixelSize) << 24 | character;
  if (const auto found = glyphs_.find(key); found != glyphs_.end()) return found->second;
  const Glyph glyph = Store(face.Render(character, pixelSize));
  // This must follow Store, which may clear the map. Empty glyphs are kept too, so a blank is
  // rendered only once.
  glyphs_.emplace(key, glyph);
  return glyph;
}

GlyphCache::Glyph GlyphCache::Store(const GlyphBitmap& bitmap) {
  if (bitmap.coverage.empty()) return {};
  const int width = bitmap.width + 2 * kRim;
  const int height = bitmap.height + 2 * kRim;
  std::optional<Spot> spot = Allocate(width, height);
  if (!spot && MakeRoom()) spot = Allocate(width, height);
  if (!spot) return {};

  Image picture = Image::Filled(bitmap.width, bitmap.height, kClear);
  auto coverage = bitmap.coverage.begin();
  // Coverage begins with the top row, while y counts up from the bottom of the picture.
  for (int y = bitmap.height - 1; y >= 0; --y) {
    for (int x = 0; x < bitmap.width; ++x) picture.At(x, y).a = *coverage++;
  }
  texture_->SetPixels(spot->x + kRim, spot->y + kRim, picture.width, picture.height, picture.pixels);

  const auto rect = [](int x, int y, int w, int h, float unit) {
    return Rect{static_cast<float>(x) * unit, static_cast<float>(y) * unit, static_cast<float>(w) * unit,
                static_cast<float>(h) * unit};
  };
  return {rect(bitmap.left - kRim, bitmap.top - bitmap.height - kRim, width, height, 1),
          rect(spot->x, spot->y, width, height, 1 / static_cast<float>(side_))};
}

std::optional<GlyphCache::Spot> GlyphCache::Allocate(int width, int height) {
  // Rounding lets similar heights share a shelf: 17 and 19 both go on one of 20.
  const int shelfHeight = (height + kShelfStep - 1) / kShelfStep * kShelfStep;
  for (Shelf& shelf : shelves_) {
    if (shelf.height == shelfHeight && shelf.used + width <= side_) {
      shelf.used += width;
      return Spot{shelf.used - width, shelf.y};
    }
  }
  const int y = shelves_.back().y + shelves_.back().height;
  if (y + shelfHeight > side_ || width > side_) return std::nullopt;
  shelves_.push_back({y, shelfHeight, width});
  return Spot{0, y};
}

bool GlyphCache::MakeRoom() {
  const int frame = Time::frameCount();
  const bool isCrowded = lastEmptiedFrame_ && frame - *lastEmptiedFrame_ < kFramesBetweenEmptyings;
  const int side = isCrowded && side_ < kLargestSide ? side_ * 2 : side_;
  // A second emptying within a frame is allowed only if it doubles the side. At the largest side
  // this gives up, and the glyph stays empty.
  if (side == side_ && lastEmptiedFrame_ == frame) return false;
  lastEmptiedFrame_ = frame;
  Reset(side);
  return true;
}

void GlyphCache::Reset(int side) {
  Image image = Image::Filled(side, side, kClear);
  for (int y = 0; y < kSolidSide; ++y) {
    for (int x = 0; x < kSolidSide; ++x) image.At(x, y).a = 255;
  }
  if (texture_) {
    texture_->SetImage(std::move(image));
  } else {
    texture_ = New<Texture2D>(std::move(image));
    texture_->SetName("Glyphs");
    texture_->SetWrapMode(TextureWrapMode::Clamp);
  }
  side_ = side;
  glyphs_.clear();
  // The first shelf holds the solid square, so the list is never empty and Allocate can look at
  // its last entry.
  shelves_ = {{0, kSolidSide, kSolidSide}};
  ++generation_;
}

}  // namespace kelt
