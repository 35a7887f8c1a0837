#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/base/math/quaternion.h"

namespace kelt {

class GltfFile;

/// Hands out names that differ, whatever their case, and that have none of the characters which references use.
class UniqueNames {
 public:
  std::string Take(std::string wanted, const std::string& fallback);

 private:
  std::set<std::string> taken_;
};

/// The nodes of a file's scene, as they hang below the root of its template.
class GltfTree {
 public:
  struct Node {
    std::string name;
    /// From the root; empty for a node that is not in the scene.
    std::string path;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale = Vector3::One();
  };

  /// Throws when the nodes do not form a tree.
  explicit GltfTree(const GltfFile& file);

  const std::vector<int>& roots() const { return roots_; }
  const Node& node(int index) const;

 private:
  void Place(const GltfFile& file, const std::vector<int>& siblings, const std::string& prefix, int depth);

  std::vector<int> roots_;
  std::vector<Node> nodes_;
};

}  // namespace kelt
