#include "platform/physics/mesh_collider.h"

#include <map>

#include "platform/gfx/renderers/mesh_filter.h"
#include "platform/physics/triangle_tree.h"
#include "platform/world/scene_object.h"

namespace kelt {
namespace {

std::shared_ptr<const TriangleTree> SharedTreeOf(const Mesh& mesh) {
  static std::map<std::pair<int, uint32_t>, std::weak_ptr<const TriangleTree>> trees;
  const std::pair key(mesh.GetInstanceID(), mesh.version());
  if (auto tree = trees[key].lock()) return tree;
  std::erase_if(trees, [](const auto& entry) { return entry.second.expired(); });

  std::vector<uint32_t> indices;
  for (const auto& subMesh : mesh.data().subMeshes) {
    indices.insert(indices.end(), subMesh.begin(), subMesh.end() - subMesh.size() % 3);
  }
  auto tree = std::make_shared<const TriangleTree>(mesh.data().positions, indices);
  trees[key] = tree;
  return tree;
}

}  // namespace

void MeshCollider::SetSharedMesh(Ref<Mesh> mesh) {
  mesh_ = std::move(mesh);
  // A template never builds the tree, nor does an object that has not been active yet.
  if (live_) TakeTriangles();
}

void MeshCollider::OnCreate() {
  live_ = true;
  if (const Ref<MeshFilter> filter = GetComponent<MeshFilter>(); filter && !mesh_) mesh_ = filter->sharedMesh();
  TakeTriangles();
}

void MeshCollider::OnDestroy() { SetSharedMesh(nullptr); }

Bounds MeshCollider::localBounds() const { return triangles_ ? triangles_->bounds() : Bounds(); }

std::optional<Collider::Contact> MeshCollider::Intersect(const Ray& ray, float maxDistance) const {
  const auto hit = triangles_ ? triangles_->Intersect(ray, maxDistance) : std::nullopt;
  if (!hit) return std::nullopt;
  return Contact{hit->distance, hit->normal};
}

void MeshCollider::TakeTriangles() {
  triangles_ = mesh_ ? SharedTreeOf(*mesh_) : nullptr;
  MarkMoved();
}

}  // namespace kelt
