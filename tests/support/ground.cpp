/*
 * Builds a grid mesh whose heights come from the caller, with vertices running along x and then z.
 */
#include "support/ground.h"

namespace kelt::test {

MeshData Ground(int cells, float side, const std::function<float(float x, float z)>& height) {
  MeshData mesh;
  std::vector<uint32_t>& indices = mesh.subMeshes.emplace_back();
  const uint32_t row = cells + 1;
  for (uint32_t i = 0; i < row * row; ++i) {
    const float x = side * (i % row) / cells, z = side * (i / row) / cells;
    mesh.positions.push_back({x, height(x, z), z});
    // The last column and row start no quad: with 2 cells, vertices 2, 5, 6, 7 and 8 add no
    // indices.
    if (i % row < row - 1 && i / row < row - 1) {
      indices.insert(indices.end(), {i, i + row, i + row + 1, i, i + row + 1, i + 1});
    }
  }
  return mesh;
}

}  // namespace kelt::test
