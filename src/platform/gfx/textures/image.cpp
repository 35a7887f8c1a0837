/*
 * Converts between pictures in memory, whose rows run from the bottom, and files, whose rows run
 * from the top. Decoding checks the signature and the size in the header before it unpacks pixels.
 * The three encoders take their pixels from RowsForFile, which checks the image and turns its rows
 * over. Failures are thrown as errors.
 */
#include "platform/gfx/textures/image.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#include <tinyexr.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/base/error.h"

namespace kelt {
namespace {

// Color32 arrays are handed to and from the libraries as raw bytes, so this must match the
// channels of Color32.
constexpr int kChannels = 4;

// Files run from the top.
std::vector<Color32> Flipped(const Color32* pixels, int width, int height) {
  std::vector<Color32> flipped;
  flipped.reserve(static_cast<size_t>(width) * height);
  // With a height of 3, rows are copied in the order 2, 1, 0. The same step serves reading and
  // writing, as doing it twice restores the order.
  for (int y = height - 1; y >= 0; --y) {
    const Color32* const row = pixels + static_cast<size_t>(y) * width;
    flipped.insert(flipped.end(), row, row + width);
  }
  return flipped;
}

std::vector<Color32> RowsForFile(const Image& image) {
  // The fields can be set freely, so the pixel count is compared with the sides before an encoder
  // reads that many.
  if (!Image::IsValidSize(image.width, image.height) ||
      image.pixels.size() != static_cast<size_t>(image.width) * image.height) {
    Fail("Cannot encode {} pixels as a picture of {} x {}", image.pixels.size(), image.width, image.height);
  }
  return Flipped(image.pixels.data(), image.width, image.height);
}

// The PNG and JPEG writers call this with one piece after another, so it adds to the end; `file`
// is the Bytes object given to them.
void AppendTo(void* file, void* data, int size) {
  const auto* const first = static_cast<const uint8_t*>(data);
  static_cast<Bytes*>(file)->insert(static_cast<Bytes*>(file)->end(), first, first + size);
}

void RequireValidSize(int width, int height) {
  if (!Image::IsValidSize(width, height)) {
    Fail("A picture cannot be {} x {}: its sides run from 1 to {}", width, height, Image::kMaxSide);
  }
}

// The decoder knows further formats, which bytes from outside are kept away from.
void RequirePicture(ByteSpan file) {
  const std::string_view start = AsText(file);
  // The decoder takes the length as an int, so the limit has to hold before the callers cast the
  // size. Only the first bytes are compared, and a file that passes can still be damaged.
  if (file.size() > INT_MAX || !(start.starts_with("\x89PNG") || start.starts_with("\xff\xd8"))) {
    Fail("The picture is neither PNG nor JPEG");
  }
}

}  // namespace

Image Image::Filled(int width, int height, Color32 color) {
  RequireValidSize(width, height);
  return {width, height, std::vector(static_cast<size_t>(width) * height, color)};
}

Image Image::Decode(ByteSpan file) {
  RequirePicture(file);
  const int size = static_cast<int>(file.size());
  int width = 0, height = 0;
  // Reads just the header, so a picture that is too large is refused before memory for its pixels
  // is taken. If even this fails, the load below reports the damage.
  if (stbi_info_from_memory(file.data(), size, &width, &height, nullptr)) RequireValidSize(width, height);
  // Asking for kChannels gives four channels even for a grey or RGB file, with alpha filled in as
  // opaque.
  const std::unique_ptr<stbi_uc, void (*)(void*)> decoded(
      stbi_load_from_memory(file.data(), size, &width, &height, nullptr, kChannels), stbi_image_free);
  if (!decoded) Fail("The picture is damaged");
  return {width, height, Flipped(reinterpret_cast<const Color32*>(decoded.get()), width, height)};
}

int64_t Image::DecodedSize(ByteSpan file) {
  RequirePicture(file);
  int width = 0, height = 0;
  if (!stbi_info_from_memory(file.data(), static_cast<int>(file.size()), &width, &height, nullptr)) {
    Fail("The picture is damaged");
  }
  RequireValidSize(width, height);
  // Widening the first factor makes the whole product 64-bit. A picture of 100 x 50 gives 100 * 50
  // * 4 = 20,000 bytes.
  return int64_t{width} * height * static_cast<int64_t>(sizeof(Color32));
}

Bytes Image::EncodePng() const {
  Bytes file;
  // The temporary rows live until the whole call has ended, so their pointer holds while the
  // writer runs. The stride of 0 means rows without gaps.
  if (!stbi_write_png_to_func(AppendTo, &file, width, height, kChannels, RowsForFile(*this).data(), 0)) {
    Fail("Cannot encode the picture as PNG");
  }
  return file;
}

// A quality outside 1 to 100 is moved to the nearer end, so 0 counts as 1. JPEG has no alpha, so
// that channel is lost.
Bytes Image::EncodeJpeg(int quality) const {
  Bytes file;
  if (!stbi_write_jpg_to_func(AppendTo, &file, width, height, kChannels, RowsForFile(*this).data(),
                              std::clamp(quality, 1, 100))) {
    Fail("Cannot encode the picture as JPEG");
  }
  return file;
}

Bytes Image::EncodeExr() const {
  // The format keeps channels apart, in the order of their names.
  constexpr std::pair<char, float Color::*> kPlanes[] = {
      {'A', &Color::a}, {'B', &Color::b}, {'G', &Color::g}, {'R', &Color::r}};
  const std::vector<Color32> rows = RowsForFile(*this);
  std::vector<float> planes[kChannels];
  unsigned char* planeData[kChannels];
  // Zeroed, so that the single letter set below is a terminated name.
  EXRChannelInfo channels[kChannels] = {};
  int givenTypes[kChannels], storedTypes[kChannels];
  for (int i = 0; i < kChannels; ++i) {
    for (const Color32 pixel : rows) planes[i].push_back(pixel.ToColor().*kPlanes[i].second);
    // Taken only once the plane is full, since push_back can move its data.
    planeData[i] = reinterpret_cast<unsigned char*>(planes[i].data());
    channels[i].name[0] = kPlanes[i].first;
    givenTypes[i] = TINYEXR_PIXELTYPE_FLOAT;
    // Samples are handed over as 32-bit floats and stored as 16-bit halves.
    storedTypes[i] = TINYEXR_PIXELTYPE_HALF;
  }

  EXRHeader header;
  InitEXRHeader(&header);
  header.num_channels = kChannels;
  header.channels = channels;
  header.pixel_types = givenTypes;
  header.requested_pixel_types = storedTypes;
  header.compression_type = TINYEXR_COMPRESSIONTYPE_ZIP;
  EXRImage picture;
  InitEXRImage(&picture);
  picture.num_channels = kChannels;
  picture.images = planeData;
  picture.width = width;
  picture.height = height;

  unsigned char* memory = nullptr;
  const size_t size = SaveEXRImageToMemory(&picture, &header, &memory, nullptr);
  // The library allocates the result with malloc, so it is released with free, also when copying
  // it below throws.
  const std::unique_ptr<unsigned char, void (*)(void*)> owned(memory, std::free);
  if (size == 0) Fail("Cannot encode the picture as OpenEXR");
  return {memory, memory + size};
}

}  // namespace kelt
