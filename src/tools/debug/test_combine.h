#pragma once

#include "platform/gfx/renderers/static_batching.h"
#include "platform/world/scene_object.h"

namespace kelt {

/// Batches the meshes below its object when it starts.
class TestCombine final : public Component {
 private:
  void Start() override { StaticBatching::Combine(&owner()); }
};

}  // namespace kelt
