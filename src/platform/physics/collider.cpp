#include "platform/physics/collider.h"

#include "platform/physics/collider_tree.h"
#include "platform/world/scene_object.h"

namespace kelt {

Bounds Collider::bounds() const { return localBounds().Transformed(transform().localToWorldMatrix()); }

void Collider::MarkMoved() { ColliderTree::instance().MarkMoved(*this); }

void Collider::OnEnable() {
  WatchTransform();
  ColliderTree::instance().Add(*this);
}

void Collider::OnDisable() { ColliderTree::instance().Remove(*this); }

}  // namespace kelt
