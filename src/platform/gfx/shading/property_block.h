#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/base/math/color.h"
#include "platform/base/math/matrix.h"
#include "platform/gfx/textures/texture.h"

namespace kelt {

/// The name of a shader property, as a number. A name converts by itself; keep the id where it is used every frame.
class PropertyId {
 public:
  PropertyId() = default;
  PropertyId(std::string_view name);
  PropertyId(const char* name) : PropertyId(std::string_view(name)) {}
  PropertyId(const std::string& name) : PropertyId(std::string_view(name)) {}
  /// Throws for a number that `value()` never gave.
  static PropertyId FromValue(int value);

  int value() const { return value_; }
  const std::string& name() const;
  bool operator==(const PropertyId&) const = default;

 private:
  int value_ = 0;
};

/// Values of shader properties: a material's, the global ones, or those that one renderer puts over its materials'.
///
/// Floats, colours and vectors are one kind, four numbers. What is not set reads as zeros, the identity or no texture.
class PropertyBlock {
 public:
  using Value = std::variant<Vector4, Matrix4x4, Ref<Texture>>;

  void SetFloat(PropertyId id, float value) { Set(id, Vector4{value, 0, 0, 0}); }
  void SetVector(PropertyId id, Vector4 value) { Set(id, value); }
  void SetColor(PropertyId id, Color value) { Set(id, Vector4{value.r, value.g, value.b, value.a}); }
  void SetMatrix(PropertyId id, const Matrix4x4& value) { Set(id, value); }
  void SetTexture(PropertyId id, const Ref<Texture>& value) { Set(id, value); }

  float GetFloat(PropertyId id) const { return GetVector(id).x; }
  Vector4 GetVector(PropertyId id) const;
  Color GetColor(PropertyId id) const;
  Matrix4x4 GetMatrix(PropertyId id) const;
  Ref<Texture> GetTexture(PropertyId id) const;

  bool Has(PropertyId id) const { return Find(id) != nullptr; }
  bool isEmpty() const { return entries_.empty(); }
  void Clear() { entries_.clear(); }

  void Set(PropertyId id, Value value);
  const Value* Find(PropertyId id) const {
    for (const Entry& entry : entries_) {
      if (entry.id == id) return &entry.value;
    }
    return nullptr;
  }

 private:
  struct Entry {
    PropertyId id;
    Value value;
  };

  std::vector<Entry> entries_;
};

}  // namespace kelt
