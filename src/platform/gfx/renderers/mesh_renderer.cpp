/*
 * Draws the filter's mesh in one of two ways. While the renderer still looks as it did when it was
 * batched, it only asks its batches for its pieces; otherwise it appends draws of its own.
 */
#include "platform/gfx/renderers/mesh_renderer.h"

#include <algorithm>

#include "platform/gfx/renderers/mesh_filter.h"
#include "platform/gfx/renderers/static_batch.h"
#include "platform/world/scene_object.h"

namespace kelt {

MeshRenderer::MeshRenderer() = default;
MeshRenderer::~MeshRenderer() = default;

void MeshRenderer::OnDestroy() { batch_.reset(); }

Ref<Mesh> MeshRenderer::mesh() {
  // Looked up again on each call for as long as no filter is held.
  if (!filter_) filter_ = GetComponent<MeshFilter>();
  return filter_ ? filter_->sharedMesh() : nullptr;
}

Bounds MeshRenderer::DrawBounds() { return WorldBoundsOf(mesh()); }

// Needs `batch_`. The membership is kept on a mismatch, so a renderer that is put back as it was
// uses its batch again. Comparing the lists also compares their lengths, so an added material ends
// the match.
bool MeshRenderer::MatchesBatch(const Mesh& mesh) const {
  const auto isFor = [&](const BatchMembership::Piece& piece, const Ref<Material>& material) {
    const StaticBatch& batch = *piece.batch;
    return material && batch.material() == material && batch.layer() == drawLayer() &&
           batch.lightmapIndex() == lightmapIndex && batch.isIntact();
  };
  // A batch's draw takes shadows, so one that refuses them leaves it.
  return receiveShadows && batch_->meshId == mesh.GetInstanceID() && batch_->meshVersion == mesh.version() &&
         batch_->localToWorld == transform().localToWorldMatrix() &&
         batch_->lightmapScaleOffset == lightmapScaleOffset && sortingOrder == 0 && propertyBlock().isEmpty() &&
         std::ranges::equal(batch_->pieces, sharedMaterials(), isFor);
}

void MeshRenderer::CollectDraws(const Camera&, std::vector<DrawItem>& items) {
  const Ref<Mesh> drawn = mesh();
  if (!drawn) return;
  if (!batch_ || !MatchesBatch(*drawn)) return AddDraws(*drawn, transform().localToWorldMatrix(), items);
  for (const BatchMembership::Piece& piece : batch_->pieces) piece.batch->Want(piece.number);
}

}  // namespace kelt
