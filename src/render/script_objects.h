#pragma once

#include <vector>

#include "platform/reflect/value.h"
#include "platform/world/scene_object.h"

namespace kelt {

/// The scene objects of a script's list. Every other element becomes an empty slot.
inline std::vector<Ref<SceneObject>> SceneObjectsOf(const reflect::Value::List& list) {
  std::vector<Ref<SceneObject>> objects;
  for (const reflect::Value& element : list) {
    const auto* const instance = element.If<reflect::Instance>();
    objects.push_back(instance ? instance->guard.As<SceneObject>() : nullptr);
  }
  return objects;
}

}  // namespace kelt
