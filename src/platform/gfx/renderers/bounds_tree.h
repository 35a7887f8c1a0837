#pragma once

#include <cstdint>
#include <vector>

#include "platform/gfx/cameras/frustum.h"

namespace kelt {

class Drawable;

/// A balanced tree of boxes. A leaf's box has some slack, so that small movements leave the tree alone.
class BoundsTree {
 public:
  static constexpr int kNone = -1;

  /// Returns the leaf, which keeps its number until it is removed.
  int Insert(Drawable* drawable, const Bounds& bounds, uint32_t layers);
  void Remove(int leaf);
  /// Whether the leaf may stay as it is.
  bool Fits(int leaf, const Bounds& bounds, uint32_t layers) const;

  /// Appends the drawables on one of the layers whose leaves reach into the frustum.
  void Query(const FrustumPlanes& planes, uint32_t layers, std::vector<Drawable*>& found) const;

 private:
  struct Box {
    Vector3 low, high;

    Box Joined(const Box& other) const;
    bool Contains(const Box& other) const;
    float girth() const;
  };
  struct Node {
    Box box;
    uint32_t layers = 0;
    int parent = kNone;
    int children[2] = {kNone, kNone};
    int height = 0;
    Drawable* drawable = nullptr;
  };

  static Box WithSlack(const Bounds& bounds);
  int Allocate();
  int ChooseSibling(const Box& box) const;
  void Replace(int node, int replacement);
  void Adopt(int parent, int slot, int child);
  void Summarize(int node);
  int Balance(int node);
  void RefitFrom(int node);
  void Visit(int node, const FrustumPlanes& planes, unsigned undecided, uint32_t layers,
             std::vector<Drawable*>& found) const;

  std::vector<Node> nodes_;
  std::vector<int> free_;
  int root_ = kNone;
};

}  // namespace kelt
