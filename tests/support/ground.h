#pragma once

#include <functional>

#include "platform/gfx/meshes/mesh_data.h"

namespace kelt::test {

/// A square of `cells` by `cells` quads that face up, from the origin to `side` along x and z.
MeshData Ground(int cells, float side, const std::function<float(float x, float z)>& height);

}  // namespace kelt::test
