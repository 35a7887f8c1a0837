#pragma once

#include <memory>

#include "platform/physics/collider.h"

namespace kelt {

class Mesh;
class TriangleTree;

/// The triangles of a mesh, as they are when the mesh is set. Colliders of one mesh share their search tree.
class MeshCollider final : public Collider {
 public:
  /// Without one, a new collider takes the mesh of its object's mesh filter. Set it again after changing the mesh.
  const Ref<Mesh>& sharedMesh() const { return mesh_; }
  void SetSharedMesh(Ref<Mesh> mesh);

 private:
  void OnCreate() override;
  void OnDestroy() override;
  Bounds localBounds() const override;
  std::optional<Contact> Intersect(const Ray& ray, float maxDistance) const override;
  void TakeTriangles();

  Ref<Mesh> mesh_;
  std::shared_ptr<const TriangleTree> triangles_;
  bool live_ = false;
};

}  // namespace kelt
