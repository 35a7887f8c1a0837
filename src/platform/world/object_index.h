#pragma once

#include <map>
#include <string_view>

namespace kelt {

class SceneObject;

/// The world's scene objects by name and by tag. Templates are not in it. For the world's own use.
class ObjectIndex {
 public:
  /// By instance id, so the oldest comes first.
  using Bucket = std::map<int, SceneObject*>;

  static void Add(SceneObject& object);
  static void Remove(SceneObject& object);

  static const Bucket& Named(std::string_view name);
  static const Bucket& Tagged(std::string_view tag);
};

}  // namespace kelt
