#pragma once

#include <span>
#include <string_view>

#include "platform/base/math/geometry.h"
#include "platform/gfx/textures/image.h"
#include "platform/gfx/textures/texture.h"

namespace kelt {

/// A format decides which channels a texture keeps; all are held uncompressed, at eight bits to a channel. Alpha8 is
/// white with an alpha.
enum class TextureFormat {
  Alpha8,
  R8,
  RGB24,
  RGB565,
  RGBA32,
  ARGB32,
  BGRA32,
  RGBA4444,
  ARGB4444,
  DXT1,
  DXT5,
  ETC_RGB4,
  ETC2_RGB,
  ETC2_RGBA8,
  PVRTC_RGB4,
  PVRTC_RGBA4,
  ASTC_4x4,
  ASTC_6x6,
};

/// From an enumerator's name. Throws for any other text.
TextureFormat ParseTextureFormat(std::string_view name);

/// A picture that can be read and written: `New<Texture2D>(64, 64)`. Writes reach the shaders with `Apply`.
class Texture2D final : public Texture {
 public:
  /// Starts transparent black, as far as the format allows. Throws for an impossible size.
  Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipmaps = false);
  explicit Texture2D(Image image, bool mipmaps = false);

  /// Shared, one pixel each.
  static Ref<Texture2D> White();
  static Ref<Texture2D> Black();

  TextureFormat format() const { return format_; }
  const Image& image() const { return image_; }

  /// Takes the size and pixels of a PNG or JPEG file, and applies them. Anything else is a logged error, gives false
  /// and changes nothing.
  bool LoadImage(ByteSpan file);
  /// Takes the image's size and pixels, and applies them.
  void SetImage(Image image);

  /// Coordinates outside the picture follow the wrap mode.
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color color);
  /// A block, row by row from the bottom. Throws unless it lies inside the picture and the count fits.
  void SetPixels(int x, int y, int width, int height, std::span<const Color32> pixels);
  /// Copies an area of the active target to (x, y). Throws unless it lies inside both.
  void ReadPixels(Rect area, int x = 0, int y = 0);
  /// Only the rows written since the last time are sent to the device.
  void Apply();

  Bytes EncodeToPNG() const { return image_.EncodePng(); }
  Bytes EncodeToJPG(int quality = 75) const { return image_.EncodeJpeg(quality); }
  Bytes EncodeToEXR() const { return image_.EncodeExr(); }

  uint32_t Prepare() override;

 private:
  struct Rows {
    int begin = 0, end = 0;

    bool empty() const { return begin == end; }
    void Add(Rows other);
  };

  void Dispose() override;
  int Wrapped(int coordinate, int size) const;

  Image image_;
  TextureFormat format_;
  bool mipmaps_;
  Rows written_;
  Rows applied_;
};

}  // namespace kelt
