#pragma once

#include <memory>
#include <vector>

#include "platform/base/math/matrix.h"
#include "platform/physics/physics.h"

struct btDbvt;
struct btDbvtNode;

namespace kelt {

/// The enabled colliders, in a tree of boxes that is brought up to date only when a ray asks.
class ColliderTree {
 public:
  enum class Wanted { Nearest, All };

  static ColliderTree& instance();

  ColliderTree();
  ~ColliderTree();

  void Add(Collider& collider);
  void Remove(Collider& collider);
  void MarkMoved(const Collider& collider);

  /// Nearest first.
  std::vector<RaycastHit> Cast(Ray ray, float maxDistance, int layerMask, Wanted wanted);

 private:
  struct Slot {
    Collider* collider = nullptr;
    /// Null for a collider that no ray can hit.
    btDbvtNode* leaf = nullptr;
    Matrix4x4 toLocal;
    bool moved = false;
  };

  void Refresh();
  void Place(int index);
  void RemoveLeaf(Slot& slot);
  static std::optional<RaycastHit> Hit(const Slot& slot, const Ray& ray, float maxDistance);

  std::unique_ptr<btDbvt> tree_;
  std::vector<Slot> slots_;
  std::vector<int> freeSlots_;
  std::vector<int> movedSlots_;
  std::vector<const btDbvtNode*> toVisit_;
};

}  // namespace kelt
