/*
 * Holds a picture in memory and mirrors it to an OpenGL texture when the device asks for it.
 * Writes change `image_` and widen `written_`; `Apply` moves those rows to `applied_`, and
 * `Prepare` uploads them and empties it. `SetImage` skips the middle step and marks the whole
 * height as applied. Formats do not alter the storage, which is RGBA at eight bits, but they
 * decide which channels are overwritten with fixed values.
 */
#include "platform/gfx/textures/texture_2d.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <bit>

#include "platform/base/error.h"
#include "platform/base/log.h"
#include "platform/gfx/device/graphics_device.h"
#include "platform/gfx/device/pipeline.h"
#include "platform/gfx/shared_asset.h"
#include "platform/gfx/textures/texture_formats.h"

namespace kelt {
namespace {

using Channels = TextureFormatInfo::Channels;

Channels ChannelsOf(TextureFormat format) {
  const auto found = std::ranges::find(kTextureFormats, format, &TextureFormatInfo::format);
  if (found == std::end(kTextureFormats)) Fail("{} is not a texture format", static_cast<int>(format));
  return found->channels;
}

// Gives the channels that the format lacks their fixed values.
void Restrict(std::span<Color32> pixels, TextureFormat format) {
  const Channels channels = ChannelsOf(format);
  if (channels == Channels::Rgba) return;
  for (Color32& pixel : pixels) {
    if (channels == Channels::Alpha) pixel = {255, 255, 255, pixel.a};
    if (channels == Channels::Red) pixel = {pixel.r, 0, 0, 255};
    if (channels == Channels::Rgb) pixel.a = 255;
  }
}

void RequireInside(const Image& image, int x, int y, int width, int height) {
  // Subtracting from the image's size cannot overflow, where adding `x` and `width` could. In a
  // picture 64 wide, a block of 5 at x = 60 fails because 5 > 4.
  if (x < 0 || y < 0 || width < 0 || height < 0 || width > image.width - x || height > image.height - y) {
    Fail("{} x {} pixels at ({}, {}) do not lie inside a picture of {} x {}", width, height, x, y, image.width,
         image.height);
  }
}

}  // namespace

TextureFormat ParseTextureFormat(std::string_view name) {
  const auto found = std::ranges::find(kTextureFormats, name, &TextureFormatInfo::name);
  if (found == std::end(kTextureFormats)) Fail("\"{}\" is not a texture format", name);
  return found->format;
}

void Texture2D::Rows::Add(Rows other) {
  // An empty range must not take part in the minimum: joining {0, 0} and {8, 9} would give 0 to 9.
  // Two ranges with a gap do become one, so {0, 2} and {8, 9} give {0, 9} and the rows between are
  // sent too.
  if (other.empty()) return;
  *this = empty() ? other : Rows{std::min(begin, other.begin), std::max(end, other.end)};
}

// The base starts at 0 x 0 because `SetImage` sets the real size, after checking it.
Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipmaps)
    : Texture(0, 0, TextureWrapMode::Repeat), format_(format), mipmaps_(mipmaps) {
  SetImage(Image::Filled(width, height, {0, 0, 0, 0}));
}

Texture2D::Texture2D(Image image, bool mipmaps)
    : Texture(0, 0, TextureWrapMode::Repeat), format_(TextureFormat::RGBA32), mipmaps_(mipmaps) {
  SetImage(std::move(image));
}

Ref<Texture2D> Texture2D::White() {
  static Ref<Texture2D> texture;
  return SharedAsset(texture, "White", [] { return New<Texture2D>(Image::Filled(1, 1, {255, 255, 255, 255})); });
}

Ref<Texture2D> Texture2D::Black() {
  static Ref<Texture2D> texture;
  return SharedAsset(texture, "Black", [] { return New<Texture2D>(1, 1); });
}

void Texture2D::Dispose() {
  Texture::Dispose();
  image_ = {};
}

bool Texture2D::LoadImage(ByteSpan file) {
  try {
    // Decoding comes before any member changes, so a bad file leaves the picture and format as
    // they were.
    Image image = Image::Decode(file);
    // The file decides whether there is an alpha channel.
    format_ = TextureFormat::RGBA32;
    SetImage(std::move(image));
    return true;
  } catch (const Error& error) {
    Log::Error("Cannot load texture \"{}\": {}", name(), error.what());
    return false;
  }
}

void Texture2D::SetImage(Image image) {
  if (!Image::IsValidSize(image.width, image.height) ||
      image.pixels.size() != static_cast<size_t>(image.width) * image.height) {
    Fail("{} pixels do not make a texture of {} x {}", image.pixels.size(), image.width, image.height);
  }
  Restrict(image.pixels, format_);
  // Storage from `glTexStorage2D` cannot change its size, so the texture is dropped and `Prepare`
  // makes another. With an equal size it is kept and refilled.
  if (image.width != width_ || image.height != height_) texture_ = {};
  image_ = std::move(image);
  width_ = image_.width;
  height_ = image_.height;
  // Earlier writes are gone with the old picture, and the new one is sent whole.
  written_ = {};
  applied_ = {0, height_};
}

// Maps any coordinate into 0 to size - 1. With size 4, Repeat turns -1 into 3. Mirror has a period
// of 8, so 4 becomes 3 and -1 has phase 7, which becomes 0.
int Texture2D::Wrapped(int coordinate, int size) const {
  if (wrapMode() == TextureWrapMode::Clamp) return std::clamp(coordinate, 0, size - 1);
  const int period = wrapMode() == TextureWrapMode::Mirror ? 2 * size : size;
  // The remainder of a negative number is negative or zero in C++, hence the added period and the
  // second remainder.
  const int phase = (coordinate % period + period) % period;
  return phase < size ? phase : period - 1 - phase;
}

Color Texture2D::GetPixel(int x, int y) const { return image_.At(Wrapped(x, width_), Wrapped(y, height_)).ToColor(); }

void Texture2D::SetPixel(int x, int y, Color color) {
  const Color32 pixel = Color32::From(color);
  SetPixels(Wrapped(x, width_), Wrapped(y, height_), 1, 1, {&pixel, 1});
}

void Texture2D::SetPixels(int x, int y, int width, int height, std::span<const Color32> pixels) {
  RequireInside(image_, x, y, width, height);
  if (pixels.size() != static_cast<size_t>(width) * height) {
    Fail("{} pixels do not fill a block of {} x {}", pixels.size(), width, height);
  }
  // An empty block may start just past the last column or row, where `At` must not be called.
  if (pixels.empty()) return;
  for (int row = 0; row < height; ++row) {
    const std::span line(&image_.At(x, y + row), width);
    std::ranges::copy(pixels.subspan(static_cast<size_t>(row) * width, width), line.begin());
    // Works on the copy in `image_`; the caller's pixels stay untouched.
    Restrict(line, format_);
  }
  written_.Add({y, y + height});
}

void Texture2D::ReadPixels(Rect area, int x, int y) {
  const Image source = Pipeline::target()->ReadPixels();
  const Viewport from = {RoundToInt(area.x), RoundToInt(area.y), RoundToInt(area.width), RoundToInt(area.height)};
  // Both checks come before the first row is written, so an area that does not fit changes
  // nothing.
  RequireInside(source, from.x, from.y, from.width, from.height);
  RequireInside(image_, x, y, from.width, from.height);
  for (int row = 0; row < from.height; ++row) {
    // In a source 100 wide, an area at (10, 5) starts at index 5 * 100 + 10 = 510.
    const size_t first = static_cast<size_t>(from.y + row) * source.width + from.x;
    SetPixels(x, y + row, from.width, 1, std::span(source.pixels).subspan(first, from.width));
  }
}

// Adds to the rows still waiting for upload, so calling this several times before `Prepare` loses
// none.
void Texture2D::Apply() { applied_.Add(std::exchange(written_, {})); }

uint32_t Texture2D::Prepare() {
  if (!texture_) {
    CreateDeviceTexture();
    // A full chain down to one texel: for 256 x 64, the bit width of 256 gives 9 levels.
    const int levels = mipmaps_ ? std::bit_width(static_cast<unsigned>(std::max(width_, height_))) : 1;
    glTexStorage2D(GL_TEXTURE_2D, levels, GL_RGBA8, width_, height_);
    // New storage has undefined contents, so every row is sent, not just the changed ones.
    applied_ = {0, height_};
  }
  if (const Rows rows = std::exchange(applied_, {}); !rows.empty()) {
    Pipeline::BindForEditing(texture_.name());
    // Rows are sent at full width, so they lie together in memory and one pointer to the first is
    // enough.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, rows.begin, width_, rows.end - rows.begin, GL_RGBA, GL_UNSIGNED_BYTE,
                    &image_.At(0, rows.begin));
    ++GraphicsDevice::stats().textureUploads;
    // The smaller levels derive from level 0 and would otherwise show the old picture.
    if (mipmaps_) glGenerateMipmap(GL_TEXTURE_2D);
  }
  ApplySampling(mipmaps_, true);
  return texture_.name();
}

}  // namespace kelt
