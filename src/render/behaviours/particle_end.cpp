/*
 * Gathers the particle systems at the first frame, then checks every frame whether they are done.
 */
#include "render/behaviours/particle_end.h"

#include <algorithm>

#include "platform/particles/particle_system.h"
#include "platform/world/scene_object.h"

namespace kelt {

void ParticleEnd::Start() { particleSystems = GetComponentsInChildren<ParticleSystem>(); }

void ParticleEnd::Update() {
  const auto isOver = [](const Ref<ParticleSystem>& system) { return !system || system->isStopped(); };
  // This also holds for an empty list, so an effect without particle systems ends at its first
  // update.
  if (std::ranges::all_of(particleSystems, isOver)) End();
}

void ParticleAutoDestruction::End() { Destroy(&owner()); }

void ParticleAutoDisable::End() { owner().SetActive(false); }

}  // namespace kelt
