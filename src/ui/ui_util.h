#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/world/scene_object.h"

namespace kelt {

class Texture2D;

/// The scripts' library for building screens.
class UIUtil {
 public:
  using Components = std::vector<Ref<Component>>;
  using AssetCallback = std::function<void(Ref<Object> asset, bool success)>;

  /// A scene object, or a component that stands for its object. An empty one throws.
  class Target {
   public:
    Target(const Ref<Object>& object);
    template <class T>
    Target(const Ref<T>& object) : Target(Ref<Object>(object)) {}
    Target(Object* object) : Target(Ref<Object>(object)) {}
    Target(Object& object) : Target(&object) {}

    SceneObject* operator->() const { return object_; }

   private:
    SceneObject* object_;
  };

  // Finders. A `component` is the short name of a class, and passes through the class-name map of re-skinned builds.
  // A `name` is a path of child names joined by "/"; with `deep`, the name of any object of the tree, active or not.

  static Ref<Transform> GetChildByName(Target parent, std::string_view name);
  static Ref<Component> GetChildByName(Target parent, const std::string& component, std::string_view name,
                                       bool deep = false);
  template <class T>
  static Ref<T> GetChildByName(Target parent, std::string_view name) {
    const Ref<Transform> child = GetChildByName(parent, name);
    return child ? child->GetComponent<T>() : nullptr;
  }
  /// One entry for each name, empty where it is missing. With `deep`, every match in the order of the tree.
  static Components GetChildrenByName(Target parent, const std::string& component, bool deep,
                                      const std::vector<std::string>& names);
  static Components GetChildrenByName(Target parent, const std::string& component,
                                      const std::vector<std::string>& names);
  /// The names are `prefix` and each number of the range, with both ends. None, with a logged error, for a reversed
  /// one.
  static std::optional<Components> GetChildrenByName(Target parent, const std::string& component,
                                                     const std::string& prefix, int minIndex, int maxIndex,
                                                     bool deep = false);
  /// `findSubClass` counts only for the classes that `GetComponent` can add.
  static Components GetComponents(Target it, const std::string& component, bool findSubClass = false);
  static Components GetComponentsInChildren(Target it, const std::string& component, bool findSubClass = false);
  static Ref<Component> GetChildInComponents(const Components& components, const std::string& name);
  /// Adds a missing one when its class is among those that scripts may add by name.
  static Ref<Component> GetComponent(Target it, const std::string& component);

  // Textures of the folder "Texture". Each load takes a reference, which `RecycleTexture` gives back.

  static constexpr std::string_view textureFormat = "Texture/{0}";

  /// With a callback the load is asynchronous, and the result empty.
  static Ref<Texture2D> GetTexture(const std::string& name, AssetCallback onComplete = {});
  /// Also unloads the bundle.
  static void GetTextureAsync(const std::string& name, AssetCallback onComplete);
  static void RecycleTexture(const std::string& name);
};

}  // namespace kelt
