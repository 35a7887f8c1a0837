/*
 * Hands both ray queries to the one shared ColliderTree, which searches the colliders and returns
 * its hits in a vector.
 */
#include "platform/physics/physics.h"

#include "platform/physics/collider_tree.h"

namespace kelt {

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, int layerMask) {
  std::vector<RaycastHit> hits =
      ColliderTree::instance().Cast(ray, maxDistance, layerMask, ColliderTree::Wanted::Nearest);
  if (hits.empty()) return std::nullopt;
  // The vector ends with this call, so its first hit is moved out.
  return std::move(hits.front());
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
  return ColliderTree::instance().Cast(ray, maxDistance, layerMask, ColliderTree::Wanted::All);
}

}  // namespace kelt
