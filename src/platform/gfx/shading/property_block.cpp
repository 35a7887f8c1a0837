/*
 * Gives each shader property name a small integer id and keeps values under those ids. The ids
 * come from one table that only grows, so an id and the string behind name() last as long as the
 * table. A block holds one entry per id in a plain list, which Set and Find walk from the front,
 * and the typed getters read through Find.
 */
#include "platform/gfx/shading/property_block.h"

#include <deque>
#include <unordered_map>

#include "platform/base/error.h"

namespace kelt {
namespace {

struct PropertyNames {
  // A deque never moves its strings, so the map can view them.
  std::deque<std::string> byValue = {""};
  std::unordered_map<std::string_view, int> values = {{"", 0}};
};

PropertyNames& Names() {
  static PropertyNames names;
  return names;
}

// A null pointer or a value of another kind gives T(), so GetVector on a property set as a matrix
// does not throw.
template <class T>
T Read(const PropertyBlock::Value* value) {
  const T* const held = std::get_if<T>(value);
  return held ? *held : T();
}

}  // namespace

PropertyId::PropertyId(std::string_view name) {
  PropertyNames& names = Names();
  if (const auto found = names.values.find(name); found != names.values.end()) {
    value_ = found->second;
    return;
  }
  value_ = static_cast<int>(names.byValue.size());
  // The key has to view the deque's string, because the characters of `name` belong to the caller.
  names.values.emplace(names.byValue.emplace_back(name), value_);
}

PropertyId PropertyId::FromValue(int value) {
  // The cast turns -1 into a huge number, so this one comparison refuses negative values too.
  if (static_cast<size_t>(value) >= Names().byValue.size()) Fail("{} is not the id of a shader property", value);
  PropertyId id;
  id.value_ = value;
  return id;
}

const std::string& PropertyId::name() const { return Names().byValue[value_]; }

Vector4 PropertyBlock::GetVector(PropertyId id) const { return Read<Vector4>(Find(id)); }
Matrix4x4 PropertyBlock::GetMatrix(PropertyId id) const { return Read<Matrix4x4>(Find(id)); }
Ref<Texture> PropertyBlock::GetTexture(PropertyId id) const { return Read<Ref<Texture>>(Find(id)); }

Color PropertyBlock::GetColor(PropertyId id) const {
  const Vector4 v = GetVector(id);
  return {v.x, v.y, v.z, v.w};
}

void PropertyBlock::Set(PropertyId id, Value value) {
  for (Entry& entry : entries_) {
    if (entry.id != id) continue;
    entry.value = std::move(value);
    return;
  }
  entries_.push_back({id, std::move(value)});
}

}  // namespace kelt
