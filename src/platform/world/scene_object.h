#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/world/component.h"
#include "platform/world/transform.h"

namespace kelt {

/// A named node of the world, holding a transform and components.
///
/// A template is a tree of scene objects outside the world: its hooks never run and lookups never find it, but it can
/// be read like any other and copied into the world with `Instantiate`.
class SceneObject final : public Object {
 public:
  static constexpr std::string_view kUntagged = "Untagged";

  static Ref<SceneObject> Create(std::string name = "New Object");
  static Ref<SceneObject> CreateTemplate(std::string name);

  /// The oldest active object of that name. "a/b" asks for a b below an a, and "/a" for a root.
  static Ref<SceneObject> Find(std::string_view path, bool includeInactive = false);
  static Ref<SceneObject> FindWithTag(std::string_view tag, bool includeInactive = false);
  static std::vector<Ref<SceneObject>> FindAllWithTag(std::string_view tag, bool includeInactive = false);
  /// The world's objects without a parent, oldest first.
  static std::vector<Ref<SceneObject>> Roots();

  void SetName(std::string name) override;
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag);
  /// From 0 to 31; another value is a logged error and changes nothing.
  int layer() const { return layer_; }
  void SetLayer(int layer);
  Transform& transform() const { return *transform_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool isTemplate() const { return isTemplate_; }

  /// Keeps the tree that this object is in when a scene replaces the world.
  void KeepAcrossScenes();
  bool keptAcrossScenes() const;

  /// On an active object, the component is created and enabled before this returns. It may have destroyed itself.
  template <class T>
  Ref<T> AddComponent() {
    return Ref<T>::FromLifeline(Attach(new T()).lifeline());
  }
  template <class T>
  Ref<T> GetOrAddComponent() {
    const Ref<T> found = GetComponent<T>();
    return found ? found : AddComponent<T>();
  }
  /// By the short or full name of a described class. Empty, with a logged error, when that is no component.
  Ref<Component> AddComponent(std::string_view className);
  Ref<Component> AddComponent(const reflect::Class& type);

  /// The transform comes first. Valid until a component is added or destroyed.
  const std::vector<Component*>& components() const { return components_; }

  // Lookups by type also find derived types. "Children" and "parent" include the object itself, whether it is active
  // or not; children go depth first, and the inactive ones are left out with their trees unless asked for.
  template <class T>
  Ref<T> GetComponent() const {
    return static_cast<T*>(First(Is<T>(), Scope::Self, true));
  }
  template <class T>
  Ref<T> GetComponentInChildren(bool includeInactive = false) const {
    return static_cast<T*>(First(Is<T>(), Scope::Children, includeInactive));
  }
  template <class T>
  Ref<T> GetComponentInParent(bool includeInactive = false) const {
    return static_cast<T*>(First(Is<T>(), Scope::Parents, includeInactive));
  }
  template <class T>
  std::vector<Ref<T>> GetComponents() const {
    return As<T>(All(Is<T>(), Scope::Self, true));
  }
  template <class T>
  std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const {
    return As<T>(All(Is<T>(), Scope::Children, includeInactive));
  }

  // The same by class name. An unknown name finds nothing.
  Ref<Component> GetComponent(std::string_view className) const;
  Ref<Component> GetComponentInChildren(std::string_view className, bool includeInactive = false) const;
  Ref<Component> GetComponentInParent(std::string_view className, bool includeInactive = false) const;
  std::vector<Ref<Component>> GetComponents(std::string_view className) const;
  std::vector<Ref<Component>> GetComponentsInChildren(std::string_view className, bool includeInactive = false) const;

  /// Calls `action(Hook&)` on each component that implements `Hook`, enabled or not. The action may change the
  /// components. This is how layers deliver hooks of their own, such as a camera's or the UI's.
  template <class Hook, class Action>
  void ForEachComponent(Action action) const {
    for (Component* component : All(Is<Hook>(), Scope::Self, true)) {
      if (component->alive()) action(*dynamic_cast<Hook*>(component));
    }
  }

  /// Calls the described method of that name on every component that has it, with the argument if it takes one.
  /// Exceptions are logged. False when the object is inactive or nothing received the message.
  bool SendMessage(std::string_view method, const reflect::Value& argument);
  bool SendMessage(std::string_view method);

 private:
  friend class Component;
  friend class Lifecycle;
  friend class ObjectIndex;
  friend class Transform;

  enum class Scope { Self, Children, Parents };
  struct Filter {
    bool (*test)(const Component*, const reflect::Class*);
    const reflect::Class* type = nullptr;
  };

  template <class T>
  static Filter Is() {
    return {[](const Component* c, const reflect::Class*) { return dynamic_cast<const T*>(c) != nullptr; }};
  }
  template <class T>
  static std::vector<Ref<T>> As(const std::vector<Component*>& components) {
    std::vector<Ref<T>> refs;
    for (Component* component : components) refs.emplace_back(static_cast<T*>(component));
    return refs;
  }
  static Filter Is(std::string_view className);

  SceneObject(std::string name, bool isTemplate);
  static Ref<SceneObject> Make(std::string name, bool isTemplate);

  void Dispose() override;
  Ref<Component> Attach(Component* component);
  template <class Visitor>
  bool Visit(Filter filter, Scope scope, bool includeInactive, Visitor& visitor) const;
  Component* First(Filter filter, Scope scope, bool includeInactive) const;
  std::vector<Component*> All(Filter filter, Scope scope, bool includeInactive) const;

  Transform* transform_ = nullptr;
  std::vector<Component*> components_;
  std::string tag_;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_;
  bool isTemplate_;
  bool kept_ = false;
};

/// A deep copy of the tree, named with "(Clone)", whose inner references point at the copies. It has the original's
/// stored fields and local placement, and is a root unless `parent` is given. Empty for an empty original.
Ref<SceneObject> Instantiate(const Ref<SceneObject>& original, const Ref<Transform>& parent = nullptr);
Ref<SceneObject> Instantiate(const Ref<SceneObject>& original, Vector3 position, Quaternion rotation);
/// The same copy under the same name, as a template.
Ref<SceneObject> CopyAsTemplate(SceneObject& original);

/// The world's components of a type, oldest first.
template <class T>
std::vector<Ref<T>> FindObjectsOfType(bool includeInactive = false) {
  std::vector<Ref<T>> found = Objects::All<T>();
  std::erase_if(found, [&](const Ref<T>& component) {
    const SceneObject& owner = component->owner();
    return includeInactive ? owner.isTemplate() : !owner.activeInHierarchy();
  });
  return found;
}
template <class T>
Ref<T> FindObjectOfType(bool includeInactive = false) {
  const std::vector<Ref<T>> found = FindObjectsOfType<T>(includeInactive);
  return found.empty() ? nullptr : found.front();
}

inline Transform& Component::transform() const { return owner_->transform(); }

template <class T>
Ref<T> Component::GetComponent() const {
  return owner_->GetComponent<T>();
}
template <class T>
Ref<T> Component::GetComponentInChildren(bool includeInactive) const {
  return owner_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<Ref<T>> Component::GetComponentsInChildren(bool includeInactive) const {
  return owner_->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
Ref<T> Component::GetComponentInParent(bool includeInactive) const {
  return owner_->GetComponentInParent<T>(includeInactive);
}

}  // namespace kelt
