#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/base/bytes.h"
#include "platform/world/content/asset.h"

namespace kelt {

class Typeface;

/// A TrueType or OpenType font. What it lacks comes from its fallback, and then from the default font.
class Font : public Asset {
 public:
  /// Throws when the bytes are no font.
  static Ref<Font> FromBytes(Bytes bytes);
  /// By file name, from the system's font folders. Throws when there is no such font.
  static Ref<Font> FromSystem(std::string_view fileName);
  /// The system's fonts for Latin and Chinese text. Labels without a font and the immediate-mode GUI use it.
  static Ref<Font> Default();

  explicit Font(std::vector<std::shared_ptr<Typeface>> faces) : faces_(std::move(faces)) {}

  /// Appends the faces of `fallback`.
  void AddFallback(const Font& fallback);
  /// The first face that has the character, else the first of all. Null only on a system without fonts.
  Typeface* FaceFor(char32_t character) const;

 private:
  std::vector<std::shared_ptr<Typeface>> faces_;
};

}  // namespace kelt
