/*
 * Ties each texture format to its name and to the channels it keeps, in one table. Parsing, the
 * masking of pixels and the reflected enum all read it, so they cannot disagree.
 */
#pragma once

#include <string_view>

#include "platform/gfx/textures/texture_2d.h"

namespace kelt {

struct TextureFormatInfo {
  // Alpha keeps the alpha over white, Red keeps red with green and blue at 0, and both Red and Rgb
  // force alpha to 255.
  enum class Channels { Alpha, Red, Rgb, Rgba };

  std::string_view name;
  TextureFormat format;
  // Rows that keep all four channels leave this out.
  Channels channels = Channels::Rgba;
};

// A new enumerator needs a row here: without one, setting the pixels of a texture in that format
// throws.
inline constexpr TextureFormatInfo kTextureFormats[] = {
    {"Alpha8", TextureFormat::Alpha8, TextureFormatInfo::Channels::Alpha},
    {"R8", TextureFormat::R8, TextureFormatInfo::Channels::Red},
    {"RGB24", TextureFormat::RGB24, TextureFormatInfo::Channels::Rgb},
    {"RGB565", TextureFormat::RGB565, TextureFormatInfo::Channels::Rgb},
    {"RGBA32", TextureFormat::RGBA32},
    {"ARGB32", TextureFormat::ARGB32},
    {"BGRA32", TextureFormat::BGRA32},
    {"RGBA4444", TextureFormat::RGBA4444},
    {"ARGB4444", TextureFormat::ARGB4444},
    {"DXT1", TextureFormat::DXT1, TextureFormatInfo::Channels::Rgb},
    {"DXT5", TextureFormat::DXT5},
    {"ETC_RGB4", TextureFormat::ETC_RGB4, TextureFormatInfo::Channels::Rgb},
    {"ETC2_RGB", TextureFormat::ETC2_RGB, TextureFormatInfo::Channels::Rgb},
    {"ETC2_RGBA8", TextureFormat::ETC2_RGBA8},
    {"PVRTC_RGB4", TextureFormat::PVRTC_RGB4, TextureFormatInfo::Channels::Rgb},
    {"PVRTC_RGBA4", TextureFormat::PVRTC_RGBA4},
    {"ASTC_4x4", TextureFormat::ASTC_4x4},
    {"ASTC_6x6", TextureFormat::ASTC_6x6},
};

}  // namespace kelt
