#pragma once

#include "platform/reflect/ref.h"

namespace kelt {

class SceneObject;

class StaticBatching {
 public:
  /// Joins the meshes of the mesh renderers in the tree, so that those in view take one draw call for each material
  /// (and layer and lightmap). Each can still be hidden or destroyed. One that moves, gets another mesh, material or a
  /// property block, or stops receiving shadows, draws by itself again.
  static void Combine(const Ref<SceneObject>& root);
};

}  // namespace kelt
