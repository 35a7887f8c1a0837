/*
 * Places transforms relative to one another from their local placements, and holds the rectangle,
 * movement and layer helpers that widgets and panels share.
 */
#include "platform/gui/widgets/ui_space.h"

#include <algorithm>

#include "platform/world/scene_object.h"

namespace kelt {
namespace {

Matrix4x4 LocalMatrix(const Transform& transform) {
  return Matrix4x4::TRS(transform.localPosition(), transform.localRotation(), transform.localScale());
}

Matrix4x4 IntoAncestor(const Transform* from, const Transform* ancestor) {
  if (from == ancestor) return {};
  Matrix4x4 matrix = LocalMatrix(*from);
  // A parent's matrix goes on the left, so that the innermost placement applies first. `ancestor`
  // has to lie above `from`, or be null for the world, or else the climb runs past the root.
  for (from = from->parent().get(); from != ancestor; from = from->parent().get()) matrix = LocalMatrix(*from) * matrix;
  return matrix;
}

}  // namespace

Matrix4x4 RelativeMatrix(const Transform& from, const Transform* to) {
  // Climbs from `to` to the nearest ancestor that `from` is also below. For two siblings that is
  // their parent, whose own placement then never enters the result.
  const Transform* common = to;
  while (common && !from.IsChildOf(*common)) common = common->parent().get();
  const Matrix4x4 up = IntoAncestor(&from, common);
  return common == to ? up : IntoAncestor(to, common).inverse() * up;
}

Rect Union(const Rect& a, const Rect& b) {
  const float x = std::min(a.x, b.x);
  const float y = std::min(a.y, b.y);
  return {x, y, std::max(a.xMax(), b.xMax()) - x, std::max(a.yMax(), b.yMax()) - y};
}

Rect Transformed(const Rect& rect, const Matrix4x4& matrix) {
  // The result is an upright box, so a unit square turned by 45 degrees gives sides of about 1.41.
  const Bounds box = Bounds::FromMinMax({rect.x, rect.y, 0}, {rect.xMax(), rect.yMax(), 0}).Transformed(matrix);
  return {box.min().x, box.min().y, box.size.x, box.size.y};
}

void MoveInPlane(Transform& transform, Vector2 localPosition) {
  const Vector3 old = transform.localPosition();
  // Moves of up to 0.01 units are dropped, so that rounding does not count as a change of the
  // transform.
  if (AreApart(old.xy(), localPosition)) transform.SetLocalPosition({localPosition.x, localPosition.y, old.z});
}

void InheritLayer(SceneObject& object) {
  if (object.layer() != 0) return;
  for (Ref<Transform> above = object.transform().parent(); above; above = above->parent()) {
    if (const int layer = above->owner().layer(); layer != 0) return object.SetLayer(layer);
  }
}

}  // namespace kelt
