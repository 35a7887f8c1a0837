#include "platform/world/object_index.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/world/scene_object.h"

namespace kelt {
namespace {

// Open addressing with linear probing. A lookup compares only slots of one flat array and then the entry it finds, so
// the few names that are looked up often stay in the cache however many others the world holds; a chained table
// passes through the node before each chain, which belongs to some other name.
class Buckets {
 public:
  void Add(const std::string& key, SceneObject& object) {
    const size_t hash = Hash(key);
    size_t slot = Locate(key, hash);
    if (!slots_[slot].entry) {
      if ((used_ + 1) * 2 > slots_.size()) {
        Grow();
        slot = Locate(key, hash);
      }
      slots_[slot] = {hash, std::make_unique<Entry>(Entry{key, {}})};
      ++used_;
    }
    ObjectIndex::Bucket& bucket = slots_[slot].entry->objects;
    bucket.emplace_hint(bucket.end(), object.GetInstanceID(), &object);
  }

  void Remove(const std::string& key, const SceneObject& object) {
    const size_t slot = Locate(key, Hash(key));
    if (!slots_[slot].entry) return;
    ObjectIndex::Bucket& bucket = slots_[slot].entry->objects;
    bucket.erase(object.GetInstanceID());
    if (bucket.empty()) Vacate(slot);
  }

  const ObjectIndex::Bucket& Find(std::string_view key) const {
    static const ObjectIndex::Bucket none;
    const Slot& slot = slots_[Locate(key, Hash(key))];
    return slot.entry ? slot.entry->objects : none;
  }

 private:
  struct Entry {
    std::string key;
    ObjectIndex::Bucket objects;
  };
  // An entry lives on the heap, so that a bucket stays where it is while the table grows.
  struct Slot {
    size_t hash = 0;
    std::unique_ptr<Entry> entry;
  };

  static size_t Hash(std::string_view key) { return std::hash<std::string_view>{}(key); }

  size_t mask() const { return slots_.size() - 1; }

  // The slot that holds `key`, or else the empty one where it belongs.
  size_t Locate(std::string_view key, size_t hash) const {
    size_t slot = hash & mask();
    while (slots_[slot].entry && (slots_[slot].hash != hash || slots_[slot].entry->key != key))
      slot = (slot + 1) & mask();
    return slot;
  }

  // Moves back each later entry of the run that may fill the gap, so that no search stops short of its entry.
  void Vacate(size_t gap) {
    slots_[gap] = {};
    --used_;
    for (size_t slot = (gap + 1) & mask(); slots_[slot].entry; slot = (slot + 1) & mask()) {
      const size_t home = slots_[slot].hash & mask();
      if (((slot - home) & mask()) >= ((slot - gap) & mask())) {
        slots_[gap] = std::move(slots_[slot]);
        gap = slot;
      }
    }
  }

  void Grow() {
    std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(slots_.size() * 2));
    for (Slot& moved : old) {
      if (!moved.entry) continue;
      size_t slot = moved.hash & mask();
      while (slots_[slot].entry) slot = (slot + 1) & mask();
      slots_[slot] = std::move(moved);
    }
  }

  std::vector<Slot> slots_ = std::vector<Slot>(64);
  size_t used_ = 0;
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
