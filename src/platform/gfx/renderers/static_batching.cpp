/*
 * Sorts the mesh renderers below an object into batches by material, layer and lightmap, and gives
 * each a record of its pieces. The map lasts only for the call; afterwards the records share
 * ownership of the batches, and a batch goes when its last record does.
 */
#include "platform/gfx/renderers/static_batching.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "platform/base/log.h"
#include "platform/gfx/renderers/mesh_renderer.h"
#include "platform/gfx/renderers/static_batch.h"
#include "platform/world/scene_object.h"

namespace kelt {
namespace {

// By material, layer and lightmap.
using Batches = std::map<std::tuple<Ref<Material>, int, int>, std::shared_ptr<StaticBatch>>;

std::unique_ptr<BatchMembership> Join(const MeshRenderer& renderer, const Ref<Mesh>& mesh, Batches& batches) {
  mesh->data().Validate();
  const Matrix4x4 localToWorld = renderer.transform().localToWorldMatrix();
  BatchMembership membership = {localToWorld, mesh.id(), mesh->version(), renderer.lightmapScaleOffset};
  const int layer = renderer.owner().layer();
  // An empty material gets a piece too, which keeps the pieces in step with the material list that
  // they are later compared with.
  for (const Ref<Material>& material : renderer.sharedMaterials()) {
    std::shared_ptr<StaticBatch>& batch = batches[{material, layer, renderer.lightmapIndex}];
    if (!batch) batch = std::make_shared<StaticBatch>(material, layer, renderer.lightmapIndex);
    // The number of pieces so far is the material's index: three materials on two sub-meshes take
    // 0, 1 and 1.
    const int subMesh = std::min(static_cast<int>(membership.pieces.size()), mesh->subMeshCount() - 1);
    membership.pieces.push_back({batch, batch->AddPiece(mesh, subMesh, localToWorld, renderer.lightmapScaleOffset)});
  }
  return std::make_unique<BatchMembership>(std::move(membership));
}

}  // namespace

void StaticBatching::Combine(const Ref<SceneObject>& root) {
  if (!root) return;
  Batches batches;
  for (const Ref<MeshRenderer>& renderer : root->GetComponentsInChildren<MeshRenderer>(true)) {
    const Ref<Mesh> mesh = renderer->mesh();
    if (mesh && mesh->subMeshCount() > 0) Guarded([&] { renderer->batch_ = Join(*renderer, mesh, batches); });
  }
}

}  // namespace kelt
