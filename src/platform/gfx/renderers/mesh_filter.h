#pragma once

#include "platform/gfx/meshes/mesh.h"
#include "platform/world/component.h"

namespace kelt {

/// Holds the mesh that its object's MeshRenderer draws.
class MeshFilter final : public Component {
 public:
  const Ref<Mesh>& sharedMesh() const { return mesh_; }
  void SetSharedMesh(const Ref<Mesh>& mesh);

 private:
  void OnCreate() override { NotifyRenderer(); }
  void OnDestroy() override { NotifyRenderer(); }
  void NotifyRenderer();

  Ref<Mesh> mesh_;
};

}  // namespace kelt
