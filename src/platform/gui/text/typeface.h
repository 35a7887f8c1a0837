#pragma once

#include <memory>
#include <unordered_map>

#include "platform/base/bytes.h"

struct FT_FaceRec_;
struct FT_LibraryRec_;

namespace kelt {

/// The picture of one character.
struct GlyphBitmap {
  /// From the pen on the baseline to the upper left corner, with y up.
  int left = 0, top = 0;
  int width = 0, height = 0;
  /// Row by row from the top.
  Bytes coverage;
};

/// One scalable font file, read with FreeType.
class Typeface {
 public:
  /// Throws when the bytes are no scalable font.
  explicit Typeface(Bytes file);
  ~Typeface();
  Typeface(const Typeface&) = delete;
  Typeface& operator=(const Typeface&) = delete;

  /// Never given twice.
  int id() const { return id_; }
  bool Has(char32_t character) { return Lookup(character).glyph != 0; }
  /// In ems, and so the same at every size.
  float Advance(char32_t character) { return Lookup(character).advance; }
  /// Empty for a blank, and for a damaged glyph, the first of which is a logged error.
  GlyphBitmap Render(char32_t character, int pixelSize);

 private:
  struct Entry {
    unsigned glyph = 0;
    float advance = 0;
  };

  const Entry& Lookup(char32_t character);

  std::shared_ptr<FT_LibraryRec_> library_;
  Bytes file_;
  FT_FaceRec_* face_ = nullptr;
  std::unordered_map<char32_t, Entry> entries_;
  int id_;
  bool reportedDamage_ = false;
};

}  // namespace kelt
