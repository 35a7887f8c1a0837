#include "platform/physics/collider_tree.h"

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include "platform/physics/bullet_vector.h"
#include "platform/physics/collider.h"
#include "platform/physics/ray_span.h"
#include "platform/world/layers.h"
#include "platform/world/scene_object.h"

namespace kelt {
namespace {

// A leaf is this share of its size larger than its collider, so that small moves leave the tree as it is.
constexpr float kLeafSlack = 0.05f;

// Widgets are often scaled to 0 along z. Giving that axis a hair's thickness keeps the matrix invertible.
Matrix4x4 WithThickness(Matrix4x4 matrix) {
  for (int axis = 0; axis < 3; ++axis) {
    if (matrix.GetColumn(axis).xyz() != Vector3::Zero()) continue;
    const Vector3 first = matrix.GetColumn((axis + 1) % 3).xyz(), second = matrix.GetColumn((axis + 2) % 3).xyz();
    const Vector3 hair = Vector3::Cross(first.normalized(), second.normalized()) * 1e-6f;
    matrix.SetColumn(axis, {hair.x, hair.y, hair.z, 0});
  }
  return matrix;
}

// Unlike `normalized`, this keeps the direction of a very short vector.
Vector3 Direction(Vector3 v) {
  const float longest = std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)});
  return longest > 0 ? (v / longest).normalized() : Vector3::Zero();
}

}  // namespace

ColliderTree& ColliderTree::instance() {
  static ColliderTree tree;
  return tree;
}

ColliderTree::ColliderTree() : tree_(std::make_unique<btDbvt>()) {}
ColliderTree::~ColliderTree() = default;

void ColliderTree::Add(Collider& collider) {
  if (freeSlots_.empty()) {
    freeSlots_.push_back(static_cast<int>(slots_.size()));
    slots_.emplace_back();
  }
  collider.slot_ = freeSlots_.back();
  freeSlots_.pop_back();
  slots_[collider.slot_].collider = &collider;
  MarkMoved(collider);
}

void ColliderTree::Remove(Collider& collider) {
  if (collider.slot_ < 0) return;
  Slot& slot = slots_[collider.slot_];
  RemoveLeaf(slot);
  slot.collider = nullptr;
  freeSlots_.push_back(std::exchange(collider.slot_, -1));
}

void ColliderTree::MarkMoved(const Collider& collider) {
  if (collider.slot_ >= 0 && !std::exchange(slots_[collider.slot_].moved, true)) movedSlots_.push_back(collider.slot_);
}

std::vector<RaycastHit> ColliderTree::Cast(Ray ray, float maxDistance, int layerMask, Wanted wanted) {
  std::vector<RaycastHit> hits;
  if (!IsInRange(ray.origin) || !IsInRange(ray.direction) || !(maxDistance >= 0)) return hits;
  ray.direction = Direction(ray.direction);
  Refresh();
  if (tree_->m_root && ray.direction != Vector3::Zero()) toVisit_.push_back(tree_->m_root);

  while (!toVisit_.empty()) {
    const btDbvtNode& node = *toVisit_.back();
    toVisit_.pop_back();
    if (!RaySpan::Through(FromBullet(node.volume.Mins()), FromBullet(node.volume.Maxs()), ray, maxDistance)) continue;
    if (node.isinternal()) {
      toVisit_.insert(toVisit_.end(), {node.childs[0], node.childs[1]});
      continue;
    }
    const Slot& slot = slots_[node.dataAsInt];
    if (!(Layers::Bit(slot.collider->owner().layer()) & layerMask)) continue;
    if (std::optional<RaycastHit> hit = Hit(slot, ray, maxDistance)) {
      if (wanted == Wanted::Nearest) maxDistance = hit->distance;
      hits.push_back(std::move(*hit));
    }
  }

  // Ties go by age, so that the answer does not depend on the shape of the tree.
  std::ranges::sort(hits, {}, [](const RaycastHit& hit) { return std::pair(hit.distance, hit.collider.id()); });
  return hits;
}

void ColliderTree::Refresh() {
  if (movedSlots_.empty()) return;
  for (const int index : movedSlots_) {
    slots_[index].moved = false;
    if (slots_[index].collider) Place(index);
  }
  movedSlots_.clear();
  tree_->optimizeIncremental(1);
}

void ColliderTree::Place(int index) {
  Slot& slot = slots_[index];
  const Matrix4x4 toWorld = WithThickness(slot.collider->transform().localToWorldMatrix());
  const Bounds bounds = slot.collider->localBounds().Transformed(toWorld);
  if (toWorld.determinant() == 0 || !IsInRange(bounds.min()) || !IsInRange(bounds.max())) return RemoveLeaf(slot);
  slot.toLocal = toWorld.inverse();

  auto volume = btDbvtVolume::FromMM(ToBullet(bounds.min()), ToBullet(bounds.max()));
  if (slot.leaf && slot.leaf->volume.Contain(volume)) return;
  volume.Expand(ToBullet(Vector3::One() * (bounds.size.magnitude() * kLeafSlack)));
  RemoveLeaf(slot);
  slot.leaf = tree_->insert(volume, nullptr);
  slot.leaf->dataAsInt = index;
}

void ColliderTree::RemoveLeaf(Slot& slot) {
  if (slot.leaf) tree_->remove(std::exchange(slot.leaf, nullptr));
}

std::optional<RaycastHit> ColliderTree::Hit(const Slot& slot, const Ray& ray, float maxDistance) {
  // The local direction keeps whatever length the matrix gives it, so that distances mean the same in both spaces.
  const Ray local{slot.toLocal.MultiplyPoint3x4(ray.origin), slot.toLocal.MultiplyVector(ray.direction)};
  const std::optional<Collider::Contact> contact = slot.collider->Intersect(local, maxDistance);
  if (!contact) return std::nullopt;
  const Vector3 normal = Direction(slot.toLocal.transpose().MultiplyVector(contact->normal));
  return RaycastHit{slot.collider, ray.GetPoint(contact->distance), normal, contact->distance};
}

}  // namespace kelt
