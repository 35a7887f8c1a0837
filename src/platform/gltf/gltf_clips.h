#pragma once

#include "platform/animation/clip_data.h"

namespace kelt {

class GltfFile;
class GltfTree;

/// For the root of the file's template. Channels for morph targets and for nodes outside the scene are left out.
ClipData ReadGltfClip(const GltfFile& file, const GltfTree& tree, int animation);

}  // namespace kelt
