#pragma once

#include "platform/gfx/shading/material.h"
#include "platform/world/component.h"

namespace kelt {

/// The base of the gradient blooms. It disables itself at its first frame on a device without image effects.
class PostEffectsBase : public Component {
 public:
  /// `material` while that is on the shader, or else a new one. Empty for a shader that is missing or unsupported.
  static Ref<Material> CheckShaderAndCreateMaterial(const Ref<Shader>& shader, const Ref<Material>& material = nullptr);

  void CheckResources();
  bool CheckSupport() const;
  void NotSupported() { SetEnabled(false); }

 protected:
  /// At the first frame, also when unsupported.
  virtual void OnStart() {}

 private:
  void Start() final;
};

}  // namespace kelt
