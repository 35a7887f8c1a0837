/*
 * Keeps the tree of transforms and works out world placement from local placement on demand. A
 * local setter stores its value and calls Invalidate, which marks the subtree stale, and Refresh
 * later rebuilds a stale transform after its parent. World setters convert into the parent's space
 * and end in the local setters. Unlink can leave null gaps in children_, which childSpan closes
 * when the list is next asked for. SetParent surrounds the change of links with checks, placement
 * and notification.
 */
#include "platform/world/transform.h"

#include <algorithm>

#include "platform/base/error.h"
#include "platform/base/log.h"
#include "platform/world/lifecycle.h"
#include "platform/world/scene_object.h"

namespace kelt {
namespace {

// Walks through the tree recurse, so a script must not be able to make it arbitrarily deep.
constexpr int kDeepestTree = 512;

float DivideOrKeep(float value, float divisor) { return divisor == 0 ? value : value / divisor; }

// Counts levels, so a transform without children has height 1.
int Height(const Transform& transform) {
  int tallest = 0;
  for (const Transform* child : transform.childSpan()) tallest = std::max(tallest, Height(*child));
  return tallest + 1;
}

}  // namespace

void Transform::SetLocalPosition(Vector3 position) {
  if (std::exchange(localPosition_, position) != position) Invalidate();
}

void Transform::SetLocalRotation(Quaternion rotation) {
  if (rotation == localRotation_) return;
  localRotation_ = rotation.normalized();
  Invalidate();
}

void Transform::SetLocalScale(Vector3 scale) {
  if (std::exchange(localScale_, scale) != scale) Invalidate();
}

// A stale transform has only stale descendants, so the walk stops at the first one.
void Transform::Invalidate() {
  // Watchers hear of the first change only. Until something reads the world placement and so
  // clears the flag in Refresh, further changes return here without calling OnTransformChanged.
  if (std::exchange(stale_, true)) return;
  for (Component* component : owner().components()) {
    if (component->watchesTransform_) component->OnTransformChanged();
  }
  for (Transform* child : children_) {
    // This loop reads children_ directly, so it has to skip the gaps itself.
    if (child) child->Invalidate();
  }
}

void Transform::Refresh() const {
  if (!std::exchange(stale_, false)) return;
  // Counts rebuilds rather than changes: three setter calls with no read in between raise it by 1.
  ++version_;
  localToWorld_ = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
  rotation_ = localRotation_;
  if (!parent_) return;
  localToWorld_ = parent_->localToWorldMatrix() * localToWorld_;
  // The parent's rotation_ can be read directly because localToWorldMatrix has just refreshed it.
  // Taken before that line, it could be out of date.
  rotation_ = parent_->rotation_ * localRotation_;
}

const Matrix4x4& Transform::localToWorldMatrix() const {
  Refresh();
  return localToWorld_;
}

uint32_t Transform::version() const {
  Refresh();
  return version_;
}

Vector3 Transform::position() const { return localToWorldMatrix().GetColumn(3).xyz(); }

Quaternion Transform::rotation() const {
  Refresh();
  return rotation_;
}

Vector3 Transform::lossyScale() const {
  if (!parent_) return localScale_;
  const Matrix4x4& matrix = localToWorldMatrix();
  // Measures each matrix column along the object's own rotated axis. A parent scale of 2 and a
  // local scale of 3 without rotation give 6, and since the rotation is kept apart from scale, a
  // negative scale keeps its sign.
  return {Vector3::Dot(right(), matrix.GetColumn(0).xyz()), Vector3::Dot(up(), matrix.GetColumn(1).xyz()),
          Vector3::Dot(forward(), matrix.GetColumn(2).xyz())};
}

void Transform::SetPosition(Vector3 position) {
  // Under a parent at x = 10 with scale 2, a world x of 14 becomes a local x of 2.
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(Quaternion rotation) {
  // World rotation is parent times local, so the parent's inverse goes on the left.
  SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * rotation : rotation);
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float angle) {
  const Quaternion turn = Quaternion::AngleAxis(angle, axis);
  // The turn applies to the offset from the point: half a turn about y around the origin takes (1,
  // 0, 0) to (-1, 0, 0).
  SetPosition(point + turn * (position() - point));
  SetRotation(turn * rotation());
}

void Transform::LookAt(Vector3 target, Vector3 up) {
  // A target at the object's own position gives no direction, and the rotation stays.
  if (target != position()) SetRotation(Quaternion::LookRotation(target - position(), up));
}

// Level by level rather than through the inverse matrix: a scale of 0 on one axis then leaves the others usable.
Vector3 Transform::InverseTransformPoint(Vector3 point) const {
  // The ancestors are undone first, which brings the point into the parent's space. Then
  // translation, rotation and scale are undone, the reverse of the order in which TRS applies
  // them.
  if (parent_) point = parent_->InverseTransformPoint(point);
  point = Quaternion::Inverse(localRotation_) * (point - localPosition_);
  for (int axis = 0; axis < 3; ++axis) point[axis] = localScale_[axis] == 0 ? 0 : point[axis] / localScale_[axis];
  return point;
}

Ref<Transform> Transform::root() { return parent_ ? parent_->root() : this; }

bool Transform::IsChildOf(const Transform& ancestor) const {
  return this == &ancestor || (parent_ && parent_->IsChildOf(ancestor));
}

void Transform::CheckDepthBelow(const Transform& parent) const {
  // A subtree of height 3 fits below a parent on level 509, which makes 512, but not on level 510.
  int depth = Height(*this);
  for (const Transform* above = &parent; above; above = above->parent_) ++depth;
  if (depth > kDeepestTree) Fail("a tree can be at most {} objects deep", kDeepestTree);
}

void Transform::SetParent(const Ref<Transform>& parent, bool worldPositionStays) {
  if (parent.get() == parent_ || dying()) return;
  if (parent && parent->owner().dying())
    return Log::Error("{} is being destroyed and takes no children", parent->name());
  if (parent) {
    // The checks come before any change, so a refused move leaves the tree as it was. IsChildOf is
    // also true for the object itself, which rules out being its own parent.
    if (parent->IsChildOf(*this)) Fail("{} cannot be put below itself", name());
    if (parent->owner().isTemplate() != owner().isTemplate()) Fail("a template and the world cannot be joined");
    CheckDepthBelow(*parent);
  }

  // World placement depends on the old parent and must be read before Unlink.
  const Vector3 worldPosition = position();
  const Quaternion worldRotation = rotation();
  const Vector3 worldScale = lossyScale();
  // An object that leaves a kept tree is still kept, until it joins another.
  owner().kept_ = !parent && owner().keptAcrossScenes();
  Unlink();
  Link(parent.get());
  if (worldPositionStays) {
    SetPosition(worldPosition);
    SetRotation(worldRotation);
    // With a local scale of 1, lossyScale shows what the new parents contribute along the object's
    // axes, so the rotation has to be set before. For a world scale of 6 and an inherited 2, the
    // local scale becomes 3.
    SetLocalScale(Vector3::One());
    const Vector3 inherited = lossyScale();
    SetLocalScale({DivideOrKeep(worldScale.x, inherited.x), DivideOrKeep(worldScale.y, inherited.y),
                   DivideOrKeep(worldScale.z, inherited.z)});
  }
  // The new ancestors can change whether the object is active. Hooks run only now, when links and
  // placement are final.
  Lifecycle::Reconcile(owner());
  NotifyParentChanged();
}

void Transform::Link(Transform* parent) {
  parent_ = parent;
  if (parent) {
    indexInParent_ = parent->children_.size();
    parent->children_.push_back(this);
  }
  Invalidate();
}

void Transform::Unlink() {
  Transform* const parent = std::exchange(parent_, nullptr);
  if (!parent) return;
  std::vector<Transform*>& siblings = parent->children_;
  // Clearing the slot instead of erasing it keeps the siblings' stored indices right. Removing the
  // last of three children leaves no gap, since the slot is popped below, while removing the
  // middle one does.
  siblings[indexInParent_] = nullptr;
  parent->hasGaps_ |= indexInParent_ + 1 < siblings.size();
  while (!siblings.empty() && !siblings.back()) siblings.pop_back();
}

void Transform::NotifyParentChanged() {
  for (const Ref<Component>& component : owner().GetComponentsInChildren<Component>(true)) {
    // The list holds Refs, so a component destroyed by an earlier hook shows up as empty and is
    // skipped.
    if (component && component->created_) Guarded([&] { component->OnParentChanged(); });
  }
}

const std::vector<Transform*>& Transform::childSpan() const {
  if (std::exchange(hasGaps_, false)) {
    std::erase(children_, nullptr);
    // Closing the gap in [a, null, c] moves c from index 2 to 1, which its stored index must
    // follow.
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->indexInParent_ = i;
  }
  return children_;
}

std::vector<Ref<Transform>> Transform::children() const {
  const std::vector<Transform*>& all = childSpan();
  // A copy made of Refs, which callers can walk while children are moved or destroyed.
  return {all.begin(), all.end()};
}

Ref<Transform> Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) Fail("{} has no child {}", name(), index);
  return children_[index];
}

Ref<Transform> Transform::Find(std::string_view path) {
  if (path.empty()) return this;
  const size_t slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  const std::string_view rest = slash == path.npos ? "" : path.substr(slash + 1);
  if (first == ".") return Find(rest);
  if (first == "..") return parent_ ? parent_->Find(rest) : nullptr;
  for (Transform* child : childSpan()) {
    if (child->name() != first) continue;
    // The search goes on after a dead end: if two children are named a and only the second has a
    // b, "a/b" still finds it.
    if (Ref<Transform> found = child->Find(rest)) return found;
  }
  return nullptr;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  // Called for its side effect of closing gaps, without which indexInParent_ could count empty
  // slots.
  parent_->childSpan();
  return static_cast<int>(indexInParent_);
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  std::vector<Transform*>& siblings = parent_->children_;
  const int from = GetSiblingIndex();
  siblings.erase(siblings.begin() + from);
  // The clamp uses the size after the erase, so an index that is too large puts the transform
  // last.
  siblings.insert(siblings.begin() + Clamp(index, 0, static_cast<int>(siblings.size())), this);
  parent_->hasGaps_ = true;  // Has the indices counted again.
}

// A transform goes only with its object, whose Dispose destroys it after the other components and
// the children.
bool Transform::CanBeDestroyed() const { return owner().dying(); }

void Transform::Dispose() {
  // A child whose own destruction led here outlasts us by a moment.
  for (Transform* child : std::vector(childSpan())) child->Unlink();
  Unlink();
  Component::Dispose();
}

}  // namespace kelt
