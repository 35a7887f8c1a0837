/*
 * Keeps boxes in a binary tree so that a frustum query can drop whole branches at once. Drawables
 * sit in the leaves; an inner node holds the joined box and the united layer bits of its two
 * children. Insert and Remove relink nodes, then walk from the change up to the root, rebalancing
 * and recomputing on the way. Nodes refer to each other by index, because the vector may move them
 * when it grows, and freed slots are reused.
 */
#include "platform/gfx/renderers/bounds_tree.h"

#include <algorithm>
#include <cmath>

namespace kelt {

BoundsTree::Box BoundsTree::Box::Joined(const Box& other) const {
  return {Vector3::Min(low, other.low), Vector3::Max(high, other.high)};
}

bool BoundsTree::Box::Contains(const Box& other) const {
  const Box joined = Joined(other);
  return joined.low == low && joined.high == high;
}

float BoundsTree::Box::girth() const { return (high.x - low.x) + (high.y - low.y) + (high.z - low.z); }

BoundsTree::Box BoundsTree::WithSlack(const Bounds& bounds) {
  // Each face moves out by a twentieth of the summed sizes: a unit cube gets 0.15 a side, so its
  // box is 1.3 wide with a girth of 3.9. Bounds of no size get no slack.
  const Vector3 slack = Vector3::One() * (0.05f * (bounds.size.x + bounds.size.y + bounds.size.z));
  return {bounds.min() - slack, bounds.max() + slack};
}

bool BoundsTree::Fits(int leaf, const Bounds& bounds, uint32_t layers) const {
  // The limit on girth keeps a drawable that shrank from holding on to a box far too large: for a
  // unit cube, a leaf's girth may be up to 7.8.
  const Node& node = nodes_[leaf];
  return node.layers == layers && node.box.Contains({bounds.min(), bounds.max()}) &&
         node.box.girth() <= 2 * WithSlack(bounds).girth();
}

int BoundsTree::Allocate() {
  if (free_.empty()) {
    nodes_.emplace_back();
    return static_cast<int>(nodes_.size()) - 1;
  }
  const int node = free_.back();
  free_.pop_back();
  nodes_[node] = {};
  return node;
}

int BoundsTree::Insert(Drawable* drawable, const Bounds& bounds, uint32_t layers) {
  const int leaf = Allocate();
  nodes_[leaf] = {.box = WithSlack(bounds), .layers = layers, .drawable = drawable};
  if (root_ == kNone) return root_ = leaf;

  const int sibling = ChooseSibling(nodes_[leaf].box);
  const int parent = Allocate();
  // Replace reads the sibling's old parent, which the first Adopt overwrites, so it has to come
  // first.
  Replace(sibling, parent);
  Adopt(parent, 0, sibling);
  Adopt(parent, 1, leaf);
  RefitFrom(parent);
  return leaf;
}

void BoundsTree::Remove(int leaf) {
  free_.push_back(leaf);
  const int parent = nodes_[leaf].parent;
  if (parent == kNone) {
    root_ = kNone;
    return;
  }
  const int sibling = nodes_[parent].children[nodes_[parent].children[0] == leaf ? 1 : 0];
  // The sibling moves up into the parent's place, so no inner node is left with a single child.
  Replace(parent, sibling);
  free_.push_back(parent);
  RefitFrom(nodes_[sibling].parent);
}

// Goes down where the boxes grow least, and among equals to the smaller.
int BoundsTree::ChooseSibling(const Box& box) const {
  const auto cost = [&](int child) {
    const float girth = nodes_[child].box.girth();
    return std::pair(nodes_[child].box.Joined(box).girth() - girth, girth);
  };
  int node = root_;
  while (nodes_[node].height > 0) {
    const auto [first, second] = nodes_[node].children;
    node = cost(first) <= cost(second) ? first : second;
  }
  return node;
}

void BoundsTree::Replace(int node, int replacement) {
  const int parent = nodes_[node].parent;
  if (parent != kNone) return Adopt(parent, nodes_[parent].children[0] == node ? 0 : 1, replacement);
  nodes_[replacement].parent = kNone;
  root_ = replacement;
}

void BoundsTree::Adopt(int parent, int slot, int child) {
  nodes_[parent].children[slot] = child;
  nodes_[child].parent = parent;
}

void BoundsTree::Summarize(int index) {
  Node& node = nodes_[index];
  const Node& first = nodes_[node.children[0]];
  const Node& second = nodes_[node.children[1]];
  node.box = first.box.Joined(second.box);
  node.layers = first.layers | second.layers;
  node.height = 1 + std::max(first.height, second.height);
}

// Lifts a child that is too tall above its parent, which takes over that child's shorter half. Returns the new top.
int BoundsTree::Balance(int node) {
  const auto lean = [&](int n) { return nodes_[nodes_[n].children[1]].height - nodes_[nodes_[n].children[0]].height; };
  if (std::abs(lean(node)) <= 1) return node;
  // For example, take children of heights 0 and 2, where the tall one has children of 1 and 0. The
  // node takes over the 0 and becomes 1 high, the lifted child then has 1 on both sides, and the
  // whole sinks from 3 to 2.
  const int tallSlot = lean(node) > 0 ? 1 : 0;
  const int tall = nodes_[node].children[tallSlot];
  const int shortSlot = lean(tall) > 0 ? 0 : 1;
  Replace(node, tall);
  Adopt(node, tallSlot, nodes_[tall].children[shortSlot]);
  Adopt(tall, shortSlot, node);
  // The lowered node comes first, since RefitFrom then summarizes the lifted one from it.
  Summarize(node);
  return tall;
}

void BoundsTree::RefitFrom(int node) {
  for (; node != kNone; node = nodes_[node].parent) {
    node = Balance(node);
    Summarize(node);
  }
}

void BoundsTree::Query(const FrustumPlanes& planes, uint32_t layers, std::vector<Drawable*>& found) const {
  if (root_ != kNone) Visit(root_, planes, (1u << planes.size()) - 1, layers, found);
}

// `undecided` has a bit for each plane that the parent's box straddles.
void BoundsTree::Visit(int index, const FrustumPlanes& planes, unsigned undecided, uint32_t layers,
                       std::vector<Drawable*>& found) const {
  const Node& node = nodes_[index];
  if (!(node.layers & layers)) return;
  const Bounds bounds = Bounds::FromMinMax(node.box.low, node.box.high);
  for (size_t i = 0; i < planes.size(); ++i) {
    if (!(undecided >> i & 1)) continue;
    const float distance = planes[i].GetDistanceToPoint(bounds.center);
    const float reach = ReachAlong(bounds, planes[i].normal);
    if (distance < -reach) return;
    // A box wholly inside this plane holds only boxes that are too, so the visits below skip the
    // test.
    if (distance >= reach) undecided &= ~(1u << i);
  }
  if (node.height == 0) return found.push_back(node.drawable);
  for (const int child : node.children) Visit(child, planes, undecided, layers, found);
}

}  // namespace kelt
