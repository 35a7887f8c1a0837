#include <fmt/core.h>

#include <ranges>

#include "app/util/util.h"
#include "platform/base/text.h"
#include "platform/reflect/class.h"
#include "platform/world/content/bundle.h"
#include "platform/world/content/resources.h"

namespace kelt {
namespace {

Ref<SceneObject> ObjectAt(const Ref<Transform>& parent, std::string_view subnode) {
  const Ref<Transform> child = parent ? parent->Find(subnode) : nullptr;
  return child ? &child->owner() : nullptr;
}

}  // namespace

Ref<SceneObject> Util::OwnerOf(const Ref<Object>& object) {
  if (const auto* component = dynamic_cast<Component*>(object.get())) return &component->owner();
  return object.As<SceneObject>();
}

Ref<Component> Util::Get(const Ref<SceneObject>& go, std::string_view type) {
  return go ? go->GetComponent(type) : nullptr;
}

Ref<SceneObject> Util::Child(const Ref<SceneObject>& go, std::string_view subnode) {
  return go ? ObjectAt(&go->transform(), subnode) : nullptr;
}

Ref<SceneObject> Util::Peer(const Ref<SceneObject>& go, std::string_view subnode) {
  return go ? ObjectAt(go->transform().parent(), subnode) : nullptr;
}

void Util::ClearChild(const Ref<Transform>& parent) {
  if (!parent) return;
  for (Transform* child : parent->childSpan() | std::views::reverse) Destroy(&child->owner());
}

Ref<Component> Util::FindForSubName(const std::vector<Ref<Component>>& components, std::string_view subName) {
  for (const Ref<Component>& component : components | std::views::reverse) {
    if (component && text::Contains(component->name(), subName)) return component;
  }
  return nullptr;
}

Ref<Component> Util::AddComponent(const Ref<SceneObject>& go, std::string_view assembly, std::string_view classname) {
  const reflect::Class* type = reflect::FindClass(fmt::format("{}.{}", assembly, classname));
  return go && type ? go->AddComponent(*type) : nullptr;
}

Ref<SceneObject> Util::LoadAsset(const Ref<Bundle>& bundle, std::string_view name) {
  return bundle->LoadAsset<SceneObject>(name);
}

Ref<SceneObject> Util::LoadMirv(std::string_view name) { return Resources::Load<SceneObject>(name); }

void Util::RecursiveSetLayer(const Ref<SceneObject>& go, int layer) {
  if (!go) return;
  for (const Ref<Transform>& child : go->transform().children()) {
    if (child) RecursiveSetLayer(&child->owner(), layer);
  }
  go->SetLayer(layer);
}

}  // namespace kelt
