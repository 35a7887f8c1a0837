#pragma once

#include <deque>
#include <memory>

#include "assets/resource_layer/ref_count_data.h"
#include "platform/reflect/object.h"

namespace kelt {
class SceneObject;
}

namespace kelt::GameResource {

enum class DespawnType {
  Destroy,
  /// Pooled under an inactive parent, where it stops running.
  Inactive,
  /// Pooled far away, where it goes on running.
  Invisible,
};

/// The idle copies of one template, to which it holds one reference. Its own count is that of the copies in use.
class ResourcePool : public RefCountData {
 public:
  ResourcePool(uint64_t pathHash, Ref<SceneObject> asset) : RefCountData(pathHash), m_asset(std::move(asset)) {}
  /// Takes over the reference to a loaded asset. Null, with that given back, when it is no template.
  static std::shared_ptr<ResourcePool> Adopt(uint64_t pathHash, const Ref<Object>& asset);

  /// The copy that has been idle longest (true), or a new one (false).
  bool Spawn(Ref<SceneObject>& copy);
  /// True when the copy was pooled.
  bool Despawn(const Ref<SceneObject>& copy, DespawnType type);
  int GetObjectCount() const { return static_cast<int>(m_objectList.size()); }
  /// Destroys the idle copies.
  void Clear(bool unloadAsset);
  /// Takes over the other's count and idle copies, and gives its template back.
  void Merge(ResourcePool& other);

 private:
  Ref<SceneObject> m_asset;
  std::deque<Ref<SceneObject>> m_objectList;
};

}  // namespace kelt::GameResource
