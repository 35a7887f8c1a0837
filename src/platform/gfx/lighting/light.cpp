/*
 * Keeps the enabled lights in a list and searches it for the most intense one that reaches a layer
 * or casts shadows.
 */
#include "platform/gfx/lighting/light.h"

#include <vector>

#include "platform/world/layers.h"

namespace kelt {
namespace {

// Plain pointers, in the order of enabling; an entry lasts from OnEnable to OnDisable.
std::vector<const Light*> enabledLights;

}  // namespace

const Light* Light::StrongestFor(int layer) {
  const Light* strongest = nullptr;
  for (const Light* light : enabledLights) {
    const bool reaches = (light->cullingMask & Layers::Bit(layer)) != 0;
    // The comparison is strict, so among equals the light enabled first wins: intensities 1, 2, 2
    // give the second.
    if (reaches && (!strongest || light->intensity > strongest->intensity)) strongest = light;
  }
  return strongest;
}

const Light* Light::StrongestCastingShadows() {
  const Light* strongest = nullptr;
  for (const Light* light : enabledLights) {
    const bool casts = light->shadows != LightShadows::None && light->shadowStrength > 0;
    if (casts && (!strongest || light->intensity > strongest->intensity)) strongest = light;
  }
  return strongest;
}

void Light::OnEnable() { enabledLights.push_back(this); }
void Light::OnDisable() { std::erase(enabledLights, this); }

}  // namespace kelt
