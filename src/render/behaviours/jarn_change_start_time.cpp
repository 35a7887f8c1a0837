/*
 * Passes edits of changeTime and sizeRate on to the particle systems as differences, measured from
 * the values found in Start.
 */
#include "render/behaviours/jarn_change_start_time.h"

#include "platform/gfx/renderers/renderer.h"
#include "platform/particles/particle_system.h"
#include "platform/world/scene_object.h"

namespace kelt {

void Jarn_changeStartTime::changeStartDelay(float add, float ratio) {
  for (const Ref<ParticleSystem>& system : GetComponentsInChildren<ParticleSystem>(true)) {
    if (const Ref<Renderer> renderer = system->GetComponent<Renderer>()) {
      renderer->castShadows = renderer->receiveShadows = shadow_On_Off;
    }
    system->startDelay.multiplier += add;
    // The lower of two constants is held apart from the multiplier and must move with it.
    if (system->startDelay.mode == CurveMode::TwoConstants) system->startDelay.constantMin += add;
    system->startSize.multiplier *= ratio;
    system->startSize.constantMin *= ratio;
  }
}

void Jarn_changeStartTime::Start() {
  shadow_On_Off = false;
  prevTime = changeTime;
  // Keeps preSize off 0, as Update divides by it.
  if (sizeRate != 0) preSize = sizeRate;
}

void Jarn_changeStartTime::Update() {
  const float size = sizeRate != 0 ? sizeRate : preSize;
  if (changeTime == prevTime && size == preSize) return;
  // Sizes 1, 2, 3 give the ratios 2 and 1.5, which together make 3.
  changeStartDelay(changeTime - prevTime, size / preSize);
  prevTime = changeTime;
  preSize = size;
}

}  // namespace kelt
