#pragma once

#include "platform/gfx/meshes/mesh_data.h"

namespace kelt {

class GltfFile;

/// With a sub-mesh for each primitive. `skin` is -1 for none.
MeshData ReadGltfMesh(const GltfFile& file, int mesh, int skin);

}  // namespace kelt
