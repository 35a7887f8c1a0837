/*
 * Gives the nodes of a file's scene their names, paths and placements. The constructor finds the
 * roots and makes room for all the file's nodes, then `Place` goes down from the roots and fills
 * in those it reaches. A path serves both as a node's address and as the mark that it has been
 * visited.
 */
#include "platform/gltf/gltf_tree.h"

#include <tiny_gltf.h>

#include <algorithm>

#include "platform/base/text.h"
#include "platform/gltf/gltf_file.h"

namespace kelt {
namespace {

// Each level is two of JSON, which nests to 256.
constexpr int kMaxDepth = 120;

// A default scene that is not given counts as -1, which `max` turns into the first. Without
// scenes, the roots are the nodes that are nobody's child.
std::vector<int> FindRoots(const tinygltf::Model& model) {
  if (!model.scenes.empty()) return ElementOf(model.scenes, std::max(model.defaultScene, 0), "scene").nodes;
  std::set<int> children;
  for (const tinygltf::Node& node : model.nodes) children.insert(node.children.begin(), node.children.end());
  std::vector<int> roots;
  for (int i = 0; i < static_cast<int>(model.nodes.size()); ++i) {
    if (!children.contains(i)) roots.push_back(i);
  }
  return roots;
}

// Parts that the file leaves out keep the defaults of `Node`. A matrix, if there is one, replaces
// all three.
void ReadPlacement(const tinygltf::Node& source, GltfTree::Node& node) {
  if (source.translation.size() == 3) node.position = GltfVector(source.translation.data());
  if (source.rotation.size() == 4) node.rotation = GltfRotation(source.rotation.data()).normalized();
  if (source.scale.size() == 3) node.scale = {float(source.scale[0]), float(source.scale[1]), float(source.scale[2])};
  if (source.matrix.size() != 16) return;

  const Matrix4x4 matrix = GltfMatrix(source.matrix.data());
  const auto axis = [&](int column) { return matrix.GetColumn(column).xyz(); };
  node.position = axis(3);
  node.rotation = Quaternion::LookRotation(axis(2), axis(1));
  // Lengths lose the sign of a mirrored matrix. The rotation comes from z and y, so x has to carry
  // it: a diagonal of (-2, 1, 1) has a determinant of -2 and gives a scale of (-2, 1, 1).
  node.scale = {axis(0).magnitude() * (matrix.determinant() < 0 ? -1 : 1), axis(1).magnitude(), axis(2).magnitude()};
}

}  // namespace

// ".a/b" becomes "a_b"; a later "A/b" differs from it only in case, so it becomes "A_b_2".
std::string UniqueNames::Take(std::string wanted, const std::string& fallback) {
  wanted = text::TrimStart(wanted, ".@");
  if (wanted.empty()) wanted = fallback;
  std::ranges::replace_if(
      wanted, [](char c) { return text::Contains("/#:", c); }, '_');
  std::string name = wanted;
  // The insertion is both the test and the claim: it fails while the name is taken.
  for (int number = 2; !taken_.insert(text::ToLower(name)).second; ++number)
    name = fmt::format("{}_{}", wanted, number);
  return name;
}

GltfTree::GltfTree(const GltfFile& file) : roots_(FindRoots(file.model())), nodes_(file.model().nodes.size()) {
  Place(file, roots_, "", 0);
}

const GltfTree::Node& GltfTree::node(int index) const { return ElementOf(nodes_, index, "node"); }

void GltfTree::Place(const GltfFile& file, const std::vector<int>& siblings, const std::string& prefix, int depth) {
  if (depth > kMaxDepth) Fail("the nodes nest deeper than {}", kMaxDepth);
  // Names need to differ only among siblings, as the path holds the parents' names too.
  UniqueNames names;
  for (const int index : siblings) {
    const tinygltf::Node& source = ElementOf(file.model().nodes, index, "node");
    // The reference stays good through the recursion, since `nodes_` has its full size from the
    // start.
    Node& node = nodes_[index];
    if (!node.path.empty()) Fail("node {} is in the scene twice", index);
    node.name = names.Take(source.name, fmt::format("Node{}", index));
    // Must be set before going down to the children, so that a cycle that leads back here is
    // noticed.
    node.path = prefix + node.name;
    ReadPlacement(source, node);
    Place(file, source.children, node.path + "/", depth + 1);
  }
}

}  // namespace kelt
