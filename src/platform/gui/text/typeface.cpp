/*
 * Loads a font from memory and gives glyph numbers, advances and grey pictures of its characters.
 * Lookup keeps the number and advance of each character it has seen, whether or not the font has
 * it. Render rasterizes anew on each call and copies the result out of the face's single glyph
 * slot, which the next load overwrites.
 */
#include "platform/gui/text/typeface.h"

#include <freetype/freetype.h>
#include <freetype/ftadvanc.h>

#include <algorithm>
#include <utility>

#include "platform/base/error.h"
#include "platform/base/log.h"

namespace kelt {
namespace {

// A damaged outline can claim any size.
constexpr FT_Pos kMaxGlyphEms = 4;

int lastId = 0;

// Each face shares in the library, which therefore outlives the last of them.
std::shared_ptr<FT_LibraryRec_> Library() {
  static const std::shared_ptr<FT_LibraryRec_> shared = [] {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) Fail("FreeType cannot start");
    return std::shared_ptr<FT_LibraryRec_>(library, FT_Done_FreeType);
  }();
  return shared;
}

bool Rasterize(FT_Face face, unsigned glyph, int pixelSize) {
  // A width of 0 means the same as the height.
  if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) return false;
  if (FT_Load_Glyph(face, glyph, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) != 0) return false;
  const FT_Glyph_Metrics& metrics = face->glyph->metrics;
  // FreeType measures in 64ths of a pixel, so at 32 pixels the limit is 8192, or 128 pixels. The
  // test comes before rendering, which would allocate the bitmap.
  if (std::max(metrics.width, metrics.height) > kMaxGlyphEms * pixelSize * 64) return false;
  return FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) == 0;
}

}  // namespace

Typeface::Typeface(Bytes file) : library_(Library()), file_(std::move(file)), id_(++lastId) {
  // FreeType reads from these bytes without copying them, so file_ must stay unchanged as long as
  // the face lives.
  const FT_Error error = FT_New_Memory_Face(library_.get(), file_.data(), std::ssize(file_), 0, &face_);
  if (error != 0) Fail("not a font, or a damaged one (FreeType error {})", error);
  if (!FT_IS_SCALABLE(face_) || face_->units_per_EM == 0) {
    // The destructor does not run when a constructor throws, so the face is released here.
    FT_Done_Face(face_);
    Fail("the font has no outlines");
  }
}

Typeface::~Typeface() { FT_Done_Face(face_); }

const Typeface::Entry& Typeface::Lookup(char32_t character) {
  const auto [found, isNew] = entries_.try_emplace(character);
  Entry& entry = found->second;
  if (isNew) {
    entry.glyph = FT_Get_Char_Index(face_, character);
    FT_Fixed advance = 0;
    FT_Get_Advance(face_, entry.glyph, FT_LOAD_NO_SCALE, &advance);
    // The unscaled advance is in font units: 1024 of 2048 per em gives 0.5.
    entry.advance = static_cast<float>(advance) / face_->units_per_EM;
  }
  return entry;
}

GlyphBitmap Typeface::Render(char32_t character, int pixelSize) {
  if (!Rasterize(face_, Lookup(character).glyph, pixelSize)) {
    if (!std::exchange(reportedDamage_, true)) {
      Log::Error("The font \"{}\" is damaged: it cannot draw U+{:04X}", face_->family_name ? face_->family_name : "",
                 static_cast<uint32_t>(character));
    }
    return {};
  }
  const FT_Bitmap& source = face_->glyph->bitmap;
  GlyphBitmap bitmap = {face_->glyph->bitmap_left,
                        face_->glyph->bitmap_top,
                        static_cast<int>(source.width),
                        static_cast<int>(source.rows),
                        {}};
  for (int row = 0; row < bitmap.height; ++row) {
    // Rows may be padded, so each starts a pitch after the last and only its width is copied.
    const uint8_t* const start = source.buffer + row * source.pitch;
    bitmap.coverage.insert(bitmap.coverage.end(), start, start + bitmap.width);
  }
  return bitmap;
}

}  // namespace kelt
