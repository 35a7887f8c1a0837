/*
 * Describes the colliders, the hit record and the ray casts to the reflection registry, by which
 * scripts reach them. The helpers above DescribePhysics adapt the two casts, which scripts may
 * call with a Ray or with an origin and a direction.
 */
#include "platform/physics/physics_types.h"

#include "platform/gfx/meshes/mesh.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics.h"
#include "platform/reflect/registry.h"
#include "platform/world/scene_object.h"

namespace kelt {
namespace {

// The target is a template argument, so each instantiation is a plain function with a signature of
// its own to register.
template <auto Cast>
auto CastFrom(Vector3 origin, Vector3 direction, float maxDistance, int layerMask) {
  return Cast({origin, direction}, maxDistance, layerMask);
}

template <class Cast>
auto WithAnyReach(Cast cast) {
  // A function pointer carries no default arguments, so those declared in Physics have to be given
  // again here.
  return WithDefaults(cast, Physics::kUnlimited, Physics::kDefaultLayers);
}

}  // namespace

void DescribePhysics(reflect::Registry& types) {
  types.Class<Collider, Component>("Collider")
      .Stored("isTrigger", &Collider::isTrigger, &Collider::SetIsTrigger)
      .Property("bounds", &Collider::bounds);

  types.Class<BoxCollider, Collider>("BoxCollider")
      .Stored("center", &BoxCollider::center, &BoxCollider::SetCenter)
      .Stored("size", &BoxCollider::size, &BoxCollider::SetSize)
      .Method("FitToRenderer", &BoxCollider::FitToRenderer)
      .Method("ClosestPoint", &BoxCollider::ClosestPoint);

  types.Class<MeshCollider, Collider>("MeshCollider")
      .Stored("sharedMesh", &MeshCollider::sharedMesh, &MeshCollider::SetSharedMesh);

  types.Class<RaycastHit>("RaycastHit")
      .Property("collider", &RaycastHit::collider)
      .Property("point", &RaycastHit::point)
      .Property("normal", &RaycastHit::normal)
      .Property("distance", &RaycastHit::distance);

  // Scripts see the masks as plain ints: AllLayers is -1, and DefaultLayers is ~4, or -5. The two
  // overloads of each cast are told apart by the count and types of the arguments.
  types.Class<Physics>("Physics")
      .Constant("AllLayers", Physics::kAllLayers)
      .Constant("DefaultLayers", Physics::kDefaultLayers)
      .Method("Raycast", WithAnyReach(&Physics::Raycast), WithAnyReach(&CastFrom<&Physics::Raycast>))
      .Method("RaycastAll", WithAnyReach(&Physics::RaycastAll), WithAnyReach(&CastFrom<&Physics::RaycastAll>));
}

}  // namespace kelt
