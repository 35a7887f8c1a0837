/*
 * Keeps what all renderers share: the material list, the motion since the frame before, and the
 * link to the mesh whose bounds are used. Subclasses pass a mesh and a matrix to `AddDraws`, which
 * turns each material into a draw item.
 */
#include "platform/gfx/renderers/renderer.h"

#include <algorithm>

#include "platform/base/time.h"
#include "platform/gfx/meshes/mesh.h"
#include "platform/world/scene_object.h"

namespace kelt {

void Renderer::SetSharedMaterial(const Ref<Material>& material) {
  if (materials_.empty()) materials_.emplace_back();
  materials_.front() = material;
}

// Works on the list entry itself, so the copy replaces the shared material there. The copy records
// this renderer's id: reading again returns the same copy, while another renderer that is given it
// makes its own.
const Ref<Material>& Renderer::OwnCopy(Ref<Material>& material) {
  if (material && material->copyOwner_ != GetInstanceID()) {
    material = material->Clone();
    material->SetName(material->name() + " (Instance)");
    material->copyOwner_ = GetInstanceID();
  }
  return material;
}

const Renderer::Materials& Renderer::materials() {
  for (Ref<Material>& material : materials_) OwnCopy(material);
  return materials_;
}

Ref<Material> Renderer::material() { return materials_.empty() ? nullptr : OwnCopy(materials_.front()); }

void Renderer::OnEnable() {
  WatchTransform();
  SetShown(true);
}

int Renderer::drawLayer() const { return owner().layer(); }

const Matrix4x4& Renderer::PreviousLocalToWorld(const Matrix4x4& now) {
  // Every camera of a frame sees the same motion, from the frame before to this one. What was not drawn in the frame
  // before has no motion of its own.
  const int frame = Time::frameCount();
  // Only the first draw in a frame shifts the matrices. Drawn in frames 7 and 8, the object moves
  // in 8 from its matrix of 7; drawn next in 10, it starts from `now`. The initial -2 keeps frame
  // 0 from seeming to follow a drawn frame.
  if (lastDrawnFrame_ != frame) {
    previousLocalToWorld_ = lastDrawnFrame_ == frame - 1 ? lastLocalToWorld_ : now;
    lastLocalToWorld_ = now;
    lastDrawnFrame_ = frame;
  }
  return previousLocalToWorld_;
}

void Renderer::AddDraws(Mesh& mesh, const Matrix4x4& localToWorld, std::vector<DrawItem>& items, Texture* bones,
                        Texture* previousBones, bool bonesMoved) {
  const Matrix4x4& previous = PreviousLocalToWorld(localToWorld);
  const bool moved = bonesMoved || previous != localToWorld;
  for (size_t i = 0; i < materials_.size(); ++i) {
    // An empty entry draws nothing but keeps its index, so later materials stay with their
    // sub-meshes.
    if (!materials_[i]) continue;
    items.push_back({.mesh = &mesh,
                     .subMesh = std::min(static_cast<int>(i), mesh.subMeshCount() - 1),
                     .material = materials_[i].get(),
                     .localToWorld = localToWorld,
                     .properties = &propertyBlock_,
                     .sortingOrder = sortingOrder,
                     .bones = bones,
                     .lightmapIndex = lightmapIndex,
                     .lightmapScaleOffset = lightmapScaleOffset,
                     .receivesShadows = receiveShadows,
                     .moved = moved,
                     .previousLocalToWorld = previous,
                     .previousBones = previousBones ? previousBones : bones});
  }
}

Bounds Renderer::WorldBoundsOf(const Ref<Mesh>& mesh) {
  // Registers with a mesh once, not at each call, by remembering its id.
  if (mesh && std::exchange(watchedMesh_, mesh.id()) != mesh.id()) mesh->WatchBounds(*this);
  return (mesh ? mesh->bounds() : Bounds()).Transformed(transform().localToWorldMatrix());
}

void Renderer::OnMeshBoundsChanged(const Mesh& mesh) {
  // A mesh that was used earlier may still report here, and no longer matters.
  if (watchedMesh_ != mesh.GetInstanceID()) return;
  // Forgetting the id makes the next `WorldBoundsOf` register again.
  watchedMesh_ = 0;
  InvalidateBounds();
}

}  // namespace kelt
