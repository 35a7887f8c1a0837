#pragma once

#include <span>

#include "platform/gfx/meshes/mesh.h"

namespace kelt {

/// A new, uploaded and unreadable mesh of the pieces as they are. Its bounds hold theirs and the origin.
inline Ref<Mesh> MakeCombinedMesh(std::span<const CombineInstance> pieces, bool mergeSubMeshes) {
  Bounds bounds;
  for (const CombineInstance& piece : pieces) {
    if (piece.mesh) bounds.Encapsulate(piece.mesh->bounds());
  }
  const Ref<Mesh> mesh = New<Mesh>();
  mesh->CombineMeshes(pieces, mergeSubMeshes, false);
  mesh->SetBounds(bounds);
  mesh->UploadMeshData(true);
  return mesh;
}

}  // namespace kelt
