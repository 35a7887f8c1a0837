/*
 * Copies trees of scene objects and brings the copies to life. TreeCopier makes the objects and
 * components first, noting the twin of each, and copies the fields afterwards, so that a reference
 * within the tree can point at the twin. Instantiate names and places such a copy while it is
 * still a template and then has Lifecycle::Realize move it into the world, where its hooks begin.
 */
#include <unordered_map>

#include "platform/base/log.h"
#include "platform/reflect/class.h"
#include "platform/reflect/stored_fields.h"
#include "platform/world/lifecycle.h"
#include "platform/world/scene_object.h"

namespace kelt {
namespace {

/// Copies a tree as a template, so that no hook runs until the copy is whole.
class TreeCopier {
 public:
  Ref<SceneObject> Copy(SceneObject& original) {
    const Ref<SceneObject> copy = CopyShape(original);
    // A reference to an object outside the copied tree has no twin and keeps its target.
    const std::function<Object*(Object&)> redirect = [this](Object& object) {
      const auto found = copies_.find(&object);
      return found == copies_.end() ? &object : found->second;
    };
    for (const auto& [from, to] : components_) {
      Guarded([&] { reflect::CopyStoredFields(reflect::Instance::Of(*from), reflect::Instance::Of(*to), redirect); });
    }
    return copy;
  }

 private:
  Ref<SceneObject> CopyShape(SceneObject& original) {
    const Ref<SceneObject> copy = SceneObject::CreateTemplate(original.name());
    copy->SetTag(original.tag());
    copy->SetLayer(original.layer());
    copy->SetActive(original.activeSelf());
    Transform& from = original.transform();
    Transform& to = copy->transform();
    to.SetLocalPosition(from.localPosition());
    to.SetLocalRotation(from.localRotation());
    to.SetLocalScale(from.localScale());
    copies_[&original] = copy.get();
    // The transform comes with its object and is mapped by hand, so that references to it are
    // redirected too.
    copies_[&from] = &to;

    for (Component* component : original.components()) {
      if (!component->GetClass().constructible()) continue;
      const Ref<Component> twin = copy->AddComponent(component->GetClass());
      copies_[component] = twin.get();
      components_.emplace_back(component, twin.get());
    }
    for (Transform* child : from.childSpan()) CopyShape(child->owner())->transform().SetParent(&to, false);
    return copy;
  }

  std::unordered_map<const Object*, Object*> copies_;
  std::vector<std::pair<Component*, Component*>> components_;
};

Ref<SceneObject> Clone(SceneObject& original) {
  const Ref<SceneObject> copy = CopyAsTemplate(original);
  // Set before Realize, which indexes objects by name: a copy of "Crate" is found as
  // "Crate(Clone)".
  copy->SetName(original.name() + "(Clone)");
  return copy;
}

}  // namespace

Ref<SceneObject> CopyAsTemplate(SceneObject& original) { return TreeCopier().Copy(original); }

Ref<SceneObject> Instantiate(const Ref<SceneObject>& original, const Ref<Transform>& parent) {
  if (!original) return nullptr;
  // Refusing before the copy is made leaves no stray object behind.
  if (parent && (parent->owner().isTemplate() || parent->owner().dying())) Fail("{} takes no children", parent->name());
  if (parent) original->transform().CheckDepthBelow(*parent);
  const Ref<SceneObject> copy = Clone(*original);
  Lifecycle::Realize({copy}, parent);
  return copy;
}

Ref<SceneObject> Instantiate(const Ref<SceneObject>& original, Vector3 position, Quaternion rotation) {
  if (!original) return nullptr;
  const Ref<SceneObject> copy = Clone(*original);
  // Placed before Realize, so that the first hooks already see the position and rotation.
  copy->transform().SetLocalPosition(position);
  copy->transform().SetLocalRotation(rotation);
  Lifecycle::Realize({copy});
  return copy;
}

}  // namespace kelt
