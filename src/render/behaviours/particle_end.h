#pragma once

#include <vector>

#include "platform/world/component.h"

namespace kelt {

class ParticleSystem;

/// Ends an effect once the particle systems that were active in it at the first frame have all stopped.
class ParticleEnd : public Component {
 private:
  virtual void End() = 0;

  void Start() final;
  void Update() final;

  std::vector<Ref<ParticleSystem>> particleSystems;
};

/// Destroys the object, also when the component is disabled.
class ParticleAutoDestruction final : public ParticleEnd {
  void End() override;
  void OnDisable() override { End(); }
};

/// Deactivates the object.
class ParticleAutoDisable final : public ParticleEnd {
  void End() override;
};

}  // namespace kelt
