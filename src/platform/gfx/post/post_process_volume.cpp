/*
 * Keeps the list of enabled volumes that layers blend from, and works out how strongly each acts
 * at a point.
 */
#include "platform/gfx/post/post_process_volume.h"

#include <algorithm>

#include "platform/gfx/post/volume_shape.h"
#include "platform/world/scene_object.h"

namespace kelt {
namespace {

// A point inside a shape comes back from its own space a little off.
constexpr float kInsideTolerance = 1e-3f;

std::vector<PostProcessVolume*> enabledVolumes;

}  // namespace

const std::vector<PostProcessVolume*>& PostProcessVolume::running() { return enabledVolumes; }

void PostProcessVolume::OnEnable() { enabledVolumes.push_back(this); }
void PostProcessVolume::OnDisable() { std::erase(enabledVolumes, this); }

// A global volume ignores its shapes. Otherwise the shape with the strongest influence decides;
// they do not add up.
float PostProcessVolume::InfluenceAt(const Ref<Transform>& trigger) const {
  if (isGlobal) return Clamp01(weight);
  if (!trigger) return 0;
  const Vector3 point = trigger->position();
  float influence = 0;
  for (const Component* component : owner().components()) {
    const auto* const shape = dynamic_cast<const VolumeShape*>(component);
    if (!shape || !component->enabled()) continue;
    const float distance = Vector3::Distance(shape->ClosestPoint(point), point);
    if (distance <= kInsideTolerance) influence = 1;
    // With a blend distance of 4, a point 2 away gets 1 - 4 / 16 = 0.75. A blend distance of 0
    // never gets here, so nothing is divided by zero.
    if (distance < blendDistance) {
      influence = std::max(influence, 1 - distance * distance / (blendDistance * blendDistance));
    }
  }
  return influence * Clamp01(weight);
}

}  // namespace kelt
