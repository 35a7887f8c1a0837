#pragma once

#include "platform/world/component.h"

namespace kelt {

class Material;

/// The base of behaviours that change their renderer's own copy of its first material. The copy ends with them.
class MaterialAnimation : public Component {
 public:
  /// Taken on first use. Empty without a renderer.
  const Ref<Material>& material();

 private:
  void OnDestroy() final;

  Ref<Material> _material;
};

}  // namespace kelt
