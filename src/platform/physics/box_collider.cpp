#include "platform/physics/box_collider.h"

#include <cmath>

#include "platform/gfx/renderers/mesh_filter.h"
#include "platform/gfx/renderers/skinned_mesh_renderer.h"
#include "platform/physics/ray_span.h"
#include "platform/world/scene_object.h"

namespace kelt {
namespace {

std::optional<Bounds> LocalBoundsOfRenderer(const SceneObject& object) {
  const Ref<Renderer> renderer = object.GetComponent<Renderer>();
  if (!renderer) return std::nullopt;
  if (const auto skinned = renderer.As<SkinnedMeshRenderer>()) return skinned->localBounds();
  const Ref<MeshFilter> filter = object.GetComponent<MeshFilter>();
  if (filter && filter->sharedMesh()) return filter->sharedMesh()->bounds();
  return renderer->bounds().Transformed(object.transform().worldToLocalMatrix());
}

}  // namespace

void BoxCollider::SetCenter(Vector3 center) {
  shaped_ = true;
  if (std::exchange(center_, center) != center) MarkMoved();
}

void BoxCollider::SetSize(Vector3 size) {
  shaped_ = true;
  if (std::exchange(size_, size) != size) MarkMoved();
}

void BoxCollider::FitToRenderer() {
  const std::optional<Bounds> bounds = LocalBoundsOfRenderer(owner());
  if (!bounds || bounds->size == Vector3::Zero()) return;
  SetCenter(bounds->center);
  SetSize(bounds->size);
}

Vector3 BoxCollider::ClosestPoint(Vector3 point) const {
  const Vector3 local = transform().InverseTransformPoint(point);
  const Bounds box = localBounds();
  return box.Contains(local) ? point : transform().TransformPoint(box.ClosestPoint(local));
}

void BoxCollider::OnCreate() {
  if (!shaped_) FitToRenderer();
}

Bounds BoxCollider::localBounds() const { return {center_, {std::abs(size_.x), std::abs(size_.y), std::abs(size_.z)}}; }

std::optional<Collider::Contact> BoxCollider::Intersect(const Ray& ray, float maxDistance) const {
  const Bounds box = localBounds();
  const std::optional<RaySpan> span = RaySpan::Through(box.min(), box.max(), ray, maxDistance);
  if (!span || span->enter < 0) return std::nullopt;
  Contact contact{span->enter};
  contact.normal[span->axis] = ray.direction[span->axis] > 0 ? -1 : 1;
  return contact;
}

}  // namespace kelt
