/*
 * Builds the nodes of the world, keeps their name, tag, layer and active flag, and answers lookups
 * over them. Make ties object, transform and index together in a fixed order, and Dispose takes
 * them apart with the transform last, since the tree hangs on the transforms. Find and the tag
 * lookups start from ObjectIndex, so a change of name or tag leaves the index and enters it again.
 * Component lookups pair a Filter with a Scope and run through Visit, by way of First or All. A
 * new component or a changed active flag is handed to Lifecycle::Reconcile.
 */
#include "platform/world/scene_object.h"

#include "platform/base/log.h"
#include "platform/reflect/class.h"
#include "platform/world/layers.h"
#include "platform/world/lifecycle.h"
#include "platform/world/object_index.h"

namespace kelt {
namespace {

// Whether the names above `object` are `path`, which ends just before the object's own name.
bool LiesAt(const SceneObject& object, std::string_view path) {
  // For "/a/b", Find passes b and "/a/". The last slash is cut off, the parent must be named a,
  // and the call for that parent gets "/", which holds only for a root. An empty path asks nothing
  // more, so "a/b" matches at any depth.
  if (path.empty()) return true;
  const Ref<Transform> parent = object.transform().parent();
  if (path == "/" || !parent) return path == "/" && !parent;
  path.remove_suffix(1);
  // Without a slash, rfind gives npos, and adding 1 wraps to 0, so the whole rest is the name.
  const size_t start = path.rfind('/') + 1;
  return parent->name() == path.substr(start) && LiesAt(parent->owner(), path.substr(0, start));
}

// True means that the component has such a method, even if the guarded call then throws.
bool Receive(Component& component, std::string_view name, const reflect::Value* argument) {
  const reflect::Member* const method = component.GetClass().FindMember(name);
  if (!method || method->sort != reflect::Member::Sort::Method) return false;
  std::vector<reflect::Value> arguments;
  for (const reflect::Callable& overload : method->overloads) {
    // A self parameter is counted in the signature, so a method with self and one value has size 2
    // and takes the argument. If no overload has room for it, the list stays empty and the
    // argument is dropped.
    const bool takesOne = overload.signature->parameters.size() > (overload.signature->hasSelf ? 1u : 0u);
    if (argument && takesOne) arguments = {*argument};
  }
  Guarded([&] { method->Invoke(reflect::Instance::Of(component), std::move(arguments)); });
  return true;
}

bool Deliver(const SceneObject& object, std::string_view method, const reflect::Value* argument) {
  if (!object.activeInHierarchy()) return false;
  bool received = false;
  // The |= runs Receive for each component, where a short-circuiting || would stop at the first
  // receiver.
  object.ForEachComponent<Component>([&](Component& component) { received |= Receive(component, method, argument); });
  return received;
}

}  // namespace

SceneObject::SceneObject(std::string name, bool isTemplate)
    : tag_(kUntagged), activeInHierarchy_(!isTemplate), isTemplate_(isTemplate) {
  // The override would go through ObjectIndex, which Make fills only once the transform exists.
  Object::SetName(std::move(name));
}

Ref<SceneObject> SceneObject::Make(std::string name, bool isTemplate) {
  auto* const object = new SceneObject(std::move(name), isTemplate);
  Objects::Adopt(object);
  object->transform_ = new Transform;
  object->transform_->owner_ = object;
  // The transform has to be the first entry: Dispose skips it by starting at begin() + 1.
  object->components_.push_back(object->transform_);
  Objects::Adopt(object->transform_);
  ObjectIndex::Add(*object);
  return object;
}

Ref<SceneObject> SceneObject::Create(std::string name) { return Make(std::move(name), false); }

Ref<SceneObject> SceneObject::CreateTemplate(std::string name) { return Make(std::move(name), true); }

Ref<SceneObject> SceneObject::Find(std::string_view path, bool includeInactive) {
  const size_t start = path.rfind('/') + 1;
  for (const auto& [id, object] : ObjectIndex::Named(path.substr(start))) {
    if ((includeInactive || object->activeInHierarchy_) && LiesAt(*object, path.substr(0, start))) return object;
  }
  return nullptr;
}

Ref<SceneObject> SceneObject::FindWithTag(std::string_view tag, bool includeInactive) {
  for (const auto& [id, object] : ObjectIndex::Tagged(tag)) {
    if (includeInactive || object->activeInHierarchy_) return object;
  }
  return nullptr;
}

std::vector<Ref<SceneObject>> SceneObject::FindAllWithTag(std::string_view tag, bool includeInactive) {
  std::vector<Ref<SceneObject>> found;
  for (const auto& [id, object] : ObjectIndex::Tagged(tag)) {
    if (includeInactive || object->activeInHierarchy_) found.push_back(object);
  }
  return found;
}

std::vector<Ref<SceneObject>> SceneObject::Roots() {
  std::vector<Ref<SceneObject>> roots = Objects::All<SceneObject>();
  // Inactive roots stay in the list.
  std::erase_if(roots,
                [](const Ref<SceneObject>& object) { return object->isTemplate_ || object->transform_->parent_; });
  return roots;
}

void SceneObject::SetName(std::string name) {
  // The index finds objects by name, so the entry is removed while the old name still stands.
  ObjectIndex::Remove(*this);
  Object::SetName(std::move(name));
  ObjectIndex::Add(*this);
}

void SceneObject::SetTag(std::string tag) {
  ObjectIndex::Remove(*this);
  tag_ = std::move(tag);
  ObjectIndex::Add(*this);
}

void SceneObject::SetLayer(int layer) {
  if (Layers::Bit(layer) == 0) return Log::Error("{}: there is no layer {}", name(), layer);
  // Setting the layer that the object already has calls no hooks.
  if (std::exchange(layer_, layer) == layer) return;
  ForEachComponent<Component>([](Component& component) {
    if (component.created_) Guarded([&] { component.OnLayerChanged(); });
  });
}

void SceneObject::SetActive(bool active) {
  // A dying object still stores the flag, but starts no reconciling.
  if (std::exchange(activeSelf_, active) != active && !dying()) Lifecycle::Reconcile(*this);
}

// The flag goes to the root, the only place where keptAcrossScenes reads it, so one call covers
// the tree. Transform::SetParent rewrites it when an object changes trees.
void SceneObject::KeepAcrossScenes() { transform_->root()->owner().kept_ = true; }

bool SceneObject::keptAcrossScenes() const {
  return transform_->parent_ ? transform_->parent_->owner().keptAcrossScenes() : kept_;
}

Ref<Component> SceneObject::Attach(Component* component) {
  // Deletes the component if Fail throws before Adopt has taken it over.
  std::unique_ptr<Component> unowned(component);
  if (dying()) Fail("{} is destroyed and takes no components", name());
  // Owner and list entry are set before Reconcile, whose hooks may already look up the owner's
  // components.
  component->owner_ = this;
  Objects::Adopt(unowned.release());
  components_.push_back(component);
  Lifecycle::Reconcile(*component);
  return component;
}

Ref<Component> SceneObject::AddComponent(std::string_view className) {
  if (const reflect::Class* type = reflect::FindClass(className)) return AddComponent(*type);
  Log::Error("{}: there is no component class {}", name(), className);
  return nullptr;
}

Ref<Component> SceneObject::AddComponent(const reflect::Class& type) {
  // The IsA test is what makes the static_cast below valid.
  if (type.IsA(reflect::ClassOf<Component>()) && type.constructible()) {
    return Attach(static_cast<Component*>(type.CreateUnowned()));
  }
  Log::Error("{}: {} is no component that can be added", name(), type.name());
  return nullptr;
}

// An unknown name gives a null type, which the test turns into no match. The lambda captures
// nothing, because Filter holds a plain function pointer and carries the type beside it.
SceneObject::Filter SceneObject::Is(std::string_view className) {
  return {
      [](const Component* component, const reflect::Class* type) { return type && component->GetClass().IsA(*type); },
      reflect::FindClass(className)};
}

// Stops, with true, at the first component for which the visitor gives true.
template <class Visitor>
bool SceneObject::Visit(Filter filter, Scope scope, bool includeInactive, Visitor& visitor) const {
  // The object's own components are tested whatever its active state.
  for (Component* component : components_) {
    if (filter.test(component, filter.type) && visitor(component)) return true;
  }
  if (scope == Scope::Children) {
    for (const Transform* child : transform_->childSpan()) {
      const SceneObject& object = child->owner();
      // This reads activeSelf_ rather than activeInHierarchy_, so a search that starts below an
      // inactive object still works.
      if ((includeInactive || object.activeSelf_) && object.Visit(filter, scope, includeInactive, visitor)) return true;
    }
  } else if (scope == Scope::Parents) {
    for (const Transform* above = transform_->parent_; above; above = above->parent_) {
      const SceneObject& object = above->owner();
      // An inactive ancestor is passed over, but the climb goes on: with a above b above c and b
      // inactive, a search from c looks at c and a.
      if ((includeInactive || object.activeSelf_) && object.Visit(filter, Scope::Self, true, visitor)) return true;
    }
  }
  return false;
}

Component* SceneObject::First(Filter filter, Scope scope, bool includeInactive) const {
  Component* found = nullptr;
  auto take = [&](Component* component) { return (found = component) != nullptr; };
  Visit(filter, scope, includeInactive, take);
  return found;
}

// The result is a snapshot, which lets ForEachComponent run actions that add or destroy
// components.
std::vector<Component*> SceneObject::All(Filter filter, Scope scope, bool includeInactive) const {
  std::vector<Component*> found;
  auto take = [&](Component* component) {
    found.push_back(component);
    return false;
  };
  Visit(filter, scope, includeInactive, take);
  return found;
}

Ref<Component> SceneObject::GetComponent(std::string_view className) const {
  // The last argument has no effect for Scope::Self, since Visit reads it only for children and
  // parents.
  return First(Is(className), Scope::Self, true);
}

Ref<Component> SceneObject::GetComponentInChildren(std::string_view className, bool includeInactive) const {
  return First(Is(className), Scope::Children, includeInactive);
}

Ref<Component> SceneObject::GetComponentInParent(std::string_view className, bool includeInactive) const {
  return First(Is(className), Scope::Parents, includeInactive);
}

std::vector<Ref<Component>> SceneObject::GetComponents(std::string_view className) const {
  return As<Component>(All(Is(className), Scope::Self, true));
}

std::vector<Ref<Component>> SceneObject::GetComponentsInChildren(std::string_view className,
                                                                 bool includeInactive) const {
  return As<Component>(All(Is(className), Scope::Children, includeInactive));
}

bool SceneObject::SendMessage(std::string_view method, const reflect::Value& argument) {
  return Deliver(*this, method, &argument);
}

bool SceneObject::SendMessage(std::string_view method) { return Deliver(*this, method, nullptr); }

// The whole tree is disabled first. Destruction hooks then run from the top down, so each still finds its children.
void SceneObject::Dispose() {
  Lifecycle::Reconcile(*this);
  // The loop runs over a copy, since destroying a component can change components_.
  for (Component* component : std::vector(components_.begin() + 1, components_.end())) DestroyImmediate(component);
  for (const Ref<Transform>& child : transform_->children()) {
    // A hook of an earlier child may have destroyed this one or moved it. A moved child belongs to
    // another tree and must survive.
    if (child && child->parent_ == transform_) DestroyImmediate(&child->owner());
  }
  ObjectIndex::Remove(*this);
  // The loop above needs the transform, and Transform::CanBeDestroyed allows this only while the
  // object is dying.
  DestroyImmediate(transform_);
}

}  // namespace kelt
