#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/base/bytes.h"
#include "platform/base/math/color.h"
#include "platform/base/math/geometry.h"
#include "platform/base/math/matrix.h"

namespace kelt {

/// The four bones that move a vertex. The weights add up to 1.
struct BoneWeight {
  std::array<uint16_t, 4> bones = {};
  std::array<float, 4> weights = {1, 0, 0, 0};
};

/// The geometry of a mesh. Each vertex array is empty or as long as `positions`.
struct MeshData {
  std::vector<Vector3> positions;
  std::vector<Vector3> normals;
  std::vector<Vector4> tangents;
  /// White when empty.
  std::vector<Color32> colors;
  std::vector<Vector2> uv;
  /// For lightmaps.
  std::vector<Vector2> uv2;
  std::vector<BoneWeight> boneWeights;
  /// For each bone, from the mesh's space to the bone's.
  std::vector<Matrix4x4> bindposes;
  /// Three indices to a triangle, clockwise as seen from the front.
  std::vector<std::vector<uint32_t>> subMeshes;

  /// Empties every array and sub-mesh, but keeps their memory and the number of sub-meshes.
  void Clear();
  /// Two triangles over the four vertices from `first`, which run clockwise. Adds the sub-mesh if need be.
  void AddQuad(uint32_t first, size_t subMesh = 0);
  /// Adds one of the other's sub-meshes, transformed, to the last one here, with the vertices that it uses and all bind
  /// poses. An array that only one side has is filled up. The other must be valid.
  void AppendSubMesh(const MeshData& other, size_t subMesh, const Matrix4x4& transform);

  Bounds CalculateBounds() const;
  void CalculateNormals();
  /// Throws when the arrays differ in length or an index points outside them.
  void Validate() const;

  /// The form that bundles store. `Decode` throws for anything else.
  Bytes Encode() const;
  static MeshData Decode(ByteSpan bytes);
};

}  // namespace kelt
