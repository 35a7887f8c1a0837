/*
 * Joins pieces of meshes into one vertex buffer and draws a chosen set of them in one call.
 * `AddPiece` stores each piece's indices apart from the mesh. While a camera collects, `Want`
 * notes the pieces it sees, and `TakeDraw` then fills the index buffer with them and resets the
 * choice.
 */
#include "platform/gfx/renderers/static_batch.h"

#include "platform/gfx/shading/material.h"

namespace kelt {
namespace {

// One sub-mesh in world space, without a skin.
MeshData SubMeshOf(const MeshData& source, int subMesh, const Matrix4x4& localToWorld) {
  MeshData placed{.subMeshes = {{}}};
  placed.AppendSubMesh(source, subMesh, localToWorld);
  placed.boneWeights.clear();
  placed.bindposes.clear();
  return placed;
}

}  // namespace

StaticBatch::StaticBatch(Ref<Material> material, int layer, int lightmapIndex)
    : material_(std::move(material)), layer_(layer), lightmapIndex_(lightmapIndex), mesh_(New<Mesh>()) {
  mesh_->SetName("Combined Mesh");
  mesh_->Edit().subMeshes.resize(1);
}

StaticBatch::~StaticBatch() { DestroyImmediate(mesh_); }

int StaticBatch::AddPiece(const Ref<Mesh>& mesh, int subMesh, const Matrix4x4& localToWorld,
                          Vector4 lightmapScaleOffset) {
  MeshData placed = SubMeshOf(mesh->data(), subMesh, localToWorld);
  const auto [scaleX, scaleY, offsetX, offsetY] = lightmapScaleOffset;
  // One draw has no room for a scale and offset for each piece, so they go into the coordinates:
  // 0.5 with scale 0.25 and offset 0.5 becomes 0.625.
  if (lightmapIndex_ >= 0) {
    placed.uv2.resize(placed.positions.size());
    for (Vector2& uv : placed.uv2) uv = {uv.x * scaleX + offsetX, uv.y * scaleY + offsetY};
  }
  MeshData& joined = mesh_->Edit();
  joined.AppendSubMesh(placed, 0, {});
  // Taking the indices out leaves the joined list empty, so the next piece finds only its own
  // there. They already count from the start of the joined vertices.
  pieces_.push_back({std::exchange(joined.subMeshes[0], {}), placed.CalculateBounds()});
  return static_cast<int>(pieces_.size()) - 1;
}

void StaticBatch::Want(int piece) {
  // The first wanted piece enters the batch, so it is listed once however many follow.
  if (wantedPieces_.empty()) wanted().push_back(this);
  wantedPieces_.push_back(piece);
}

std::vector<StaticBatch*>& StaticBatch::wanted() {
  static std::vector<StaticBatch*> batches;
  return batches;
}

DrawItem StaticBatch::TakeDraw(Bounds& bounds) {
  // Needs at least one wanted piece. The same pieces in the same order leave the index buffer
  // untouched.
  if (wantedPieces_ != loadedPieces_) {
    loadedPieces_ = wantedPieces_;
    std::vector<uint32_t>& indices = mesh_->EditSubMeshes()[0];
    indices.clear();
    for (const int piece : loadedPieces_) {
      indices.insert(indices.end(), pieces_[piece].indices.begin(), pieces_[piece].indices.end());
    }
  }
  bounds = pieces_[wantedPieces_.front()].bounds;
  for (const int piece : wantedPieces_) bounds.Encapsulate(pieces_[piece].bounds);
  wantedPieces_.clear();
  return {.mesh = mesh_.get(), .material = material_.get(), .lightmapIndex = lightmapIndex_};
}

}  // namespace kelt
