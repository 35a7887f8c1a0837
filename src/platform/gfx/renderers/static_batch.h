#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gfx/meshes/mesh.h"
#include "platform/gfx/renderers/drawable.h"

namespace kelt {

/// The joined geometry of the static renderers that share a material, a layer and a lightmap. Each camera draws just
/// the pieces that it sees, in one call: the index buffer is refilled when that choice changes.
class StaticBatch {
 public:
  StaticBatch(Ref<Material> material, int layer, int lightmapIndex);
  StaticBatch(const StaticBatch&) = delete;
  StaticBatch& operator=(const StaticBatch&) = delete;
  ~StaticBatch();

  /// Returns the piece's number.
  int AddPiece(const Ref<Mesh>& mesh, int subMesh, const Matrix4x4& localToWorld, Vector4 lightmapScaleOffset);

  const Ref<Material>& material() const { return material_; }
  int layer() const { return layer_; }
  int lightmapIndex() const { return lightmapIndex_; }
  bool isIntact() const { return static_cast<bool>(mesh_); }

  /// For the camera that is collecting its draws.
  void Want(int piece);
  /// The batches that have wanted pieces. The camera empties the list, and takes each batch's draw.
  static std::vector<StaticBatch*>& wanted();
  DrawItem TakeDraw(Bounds& bounds);

 private:
  struct Piece {
    std::vector<uint32_t> indices;
    Bounds bounds;
  };

  Ref<Material> material_;
  int layer_;
  int lightmapIndex_;
  Ref<Mesh> mesh_;
  std::vector<Piece> pieces_;
  std::vector<int> wantedPieces_;
  std::vector<int> loadedPieces_;
};

/// A renderer's pieces, one for each of its materials, and what it looked like when they were made.
struct BatchMembership {
  struct Piece {
    std::shared_ptr<StaticBatch> batch;
    int number;
  };

  Matrix4x4 localToWorld;
  int meshId;
  uint32_t meshVersion;
  Vector4 lightmapScaleOffset;
  std::vector<Piece> pieces;
};

}  // namespace kelt
