/*
 * Marks the bounds of the object's renderer as stale whenever the mesh is set or the filter comes
 * or goes.
 */
#include "platform/gfx/renderers/mesh_filter.h"

#include "platform/gfx/renderers/renderer.h"
#include "platform/world/scene_object.h"

namespace kelt {

void MeshFilter::SetSharedMesh(const Ref<Mesh>& mesh) {
  mesh_ = mesh;
  NotifyRenderer();
}

void MeshFilter::NotifyRenderer() {
  if (const Ref<Renderer> renderer = GetComponent<Renderer>()) renderer->InvalidateBounds();
}

}  // namespace kelt
