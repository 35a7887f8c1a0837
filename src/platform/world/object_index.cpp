#include "platform/world/object_index.h"

#include <unordered_map>

#include "platform/world/scene_object.h"

namespace kelt {
namespace {

class Buckets {
 public:
  void Add(const std::string& key, SceneObject& object) {
    ObjectIndex::Bucket& bucket = buckets_[key];
    bucket.emplace_hint(bucket.end(), object.GetInstanceID(), &object);
  }

  void Remove(const std::string& key, const SceneObject& object) {
    const auto found = buckets_.find(key);
    if (found == buckets_.end()) return;
    found->second.erase(object.GetInstanceID());
    if (found->second.empty()) buckets_.erase(found);
  }

  const ObjectIndex::Bucket& Find(std::string_view key) const {
    static const ObjectIndex::Bucket none;
    const auto found = buckets_.find(key);
    return found == buckets_.end() ? none : found->second;
  }

 private:
  struct Hash : std::hash<std::string_view> {
    using is_transparent = void;
  };

  std::unordered_map<std::string, ObjectIndex::Bucket, Hash, std::equal_to<>> buckets_;
};

Buckets byName;
Buckets byTag;

}  // namespace

void ObjectIndex::Add(SceneObject& object) {
  if (object.isTemplate_ || object.dying()) return;
  byName.Add(object.name(), object);
  if (object.tag_ != SceneObject::kUntagged) byTag.Add(object.tag_, object);
}

void ObjectIndex::Remove(SceneObject& object) {
  byName.Remove(object.name(), object);
  if (object.tag_ != SceneObject::kUntagged) byTag.Remove(object.tag_, object);
}

const ObjectIndex::Bucket& ObjectIndex::Named(std::string_view name) { return byName.Find(name); }

const ObjectIndex::Bucket& ObjectIndex::Tagged(std::string_view tag) { return byTag.Find(tag); }

}  // namespace kelt
