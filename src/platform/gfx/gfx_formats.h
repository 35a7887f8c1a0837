#pragma once

#include <string_view>

#include "platform/base/bytes.h"
#include "platform/gfx/textures/texture.h"

namespace kelt {

// The names of the bundle formats. A mesh entry is `MeshData::Encode()`; a material entry is a .material file whose
// references have been replaced by {"asset": id}.
inline constexpr std::string_view kTextureEntry = "texture";
inline constexpr std::string_view kMeshEntry = "mesh";
inline constexpr std::string_view kMaterialEntry = "material";

struct TextureImportOptions {
  bool mipmaps = false;
  FilterMode filterMode = FilterMode::Bilinear;
  TextureWrapMode wrapMode = TextureWrapMode::Repeat;
};

/// The bundle entry for a PNG or JPEG file. Throws when the picture does not decode.
Bytes EncodeTextureEntry(ByteSpan file, const TextureImportOptions& options);

/// Textures, meshes, shaders, materials and post-processing profiles.
void AddGfxFormats();

}  // namespace kelt
