#pragma once

#include <vector>

#include "platform/base/bytes.h"
#include "platform/base/math/color.h"

namespace kelt {

/// Pixels in memory, row by row from the bottom. Usable on any thread.
struct Image {
  /// The longest side of an image, a texture or the screen.
  static constexpr int kMaxSide = 8192;

  int width = 0;
  int height = 0;
  std::vector<Color32> pixels;

  static constexpr bool IsValidSize(int width, int height) {
    return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide;
  }
  /// Throws for a size that is not valid.
  static Image Filled(int width, int height, Color32 color);
  /// From PNG or JPEG. Throws for anything else.
  static Image Decode(ByteSpan file);
  /// The bytes that `Decode` would give the pixels, from the file's header. Throws where `Decode` would.
  static int64_t DecodedSize(ByteSpan file);

  /// Unchecked.
  Color32& At(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
  Color32 At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }

  Bytes EncodePng() const;
  Bytes EncodeJpeg(int quality = 75) const;
  Bytes EncodeExr() const;
};

}  // namespace kelt
