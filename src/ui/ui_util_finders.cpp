/*
 * Looks up components by class name, for callers that have only strings to go by. A component name
 * is first translated by ChangeClassName, then compared with the names of the reflected classes.
 * The table of listed classes limits two things: which classes may be added to an object, and
 * which may serve as a base when subclasses are wanted. The searches by child name build on the
 * plain component searches and narrow down their results.
 */
#include <algorithm>
#include <array>

#include "app/util/util.h"
#include "assets/protection/change_class_name.h"
#include "platform/base/error.h"
#include "platform/base/log.h"
#include "platform/reflect/class.h"
#include "ui/ui_util.h"

namespace kelt {
namespace {

// The classes that scripts may add by name.
constexpr std::array _crossType = std::to_array<std::string_view>(
    {// The UI toolkit.
     "Label", "Sprite", "Button", "Toggle", "TextureWidget", "TextInput", "ScrollView", "Slider", "ScrollBar",
     "PlayTween", "TableLayout", "SpriteAnimation", "TextList", "PlainText", "PlainImage", "PlainButton",
     // The world.
     "Transform", "BoxCollider", "MeshFilter", "MeshRenderer", "Animator", "LineRenderer", "Renderer",
     // The framework.
     "LuaUIEventListener", "LuaPanel", "MyUICenterOnChild", "AnimatedDepth", "Avtar", "UIScrollViewSRCSort",
     "UIScrollViewCurvesSort", "UICircleTable", "UIDragCircleTable", "UIEllipseTable", "ScreenSpaceFog",
     "RadialBlurEffect", "GrayFlashEffect", "CameraCurvesController", "UIColorGradientBloom", "UIDynamicGaussianBlur",
     "UITextureUVMove", "ParticleSystemClipper", "PostProcessingController", "UITextureCamera",
     "UIModelReflectionCamera", "SceneResLoadOnDemand", "SceneShadowMapCamera", "RoleSelfShadowMapCamera"});

// Each numbered name costs a lookup, so a wild range from a script must not be walked.
constexpr int64_t kMostNumberedChildren = 100'000;

std::string Mapped(const std::string& className) { return ChangeClassName::GetNameByClassNameMapDic(className); }

// Expects a name that is already mapped. A class outside the table gives null even if reflection
// knows it.
const reflect::Class* AddableClass(std::string_view name) {
  return std::ranges::count(_crossType, name) > 0 ? reflect::FindClass(name) : nullptr;
}

// The base class is resolved once, when the filter is made, not for each component. If the name is
// not in the table there is no base, and even with findSubClass only an exact name matches.
auto GetComponentMatchFunction(const std::string& component, bool findSubClass) {
  const std::string name = Mapped(component);
  return [name, base = findSubClass ? AddableClass(name) : nullptr](const Ref<Component>& each) {
    const reflect::Class& type = each->GetClass();
    return type.name() == name || (base && type.IsA(*base));
  };
}

UIUtil::Components Matching(UIUtil::Components components, const std::string& component, bool findSubClass) {
  // The matcher says what to keep and erase_if wants what to drop, hence the negation.
  std::erase_if(components, std::not_fn(GetComponentMatchFunction(component, findSubClass)));
  return components;
}

}  // namespace

// Accepts an object or one of its components and keeps the owning scene object. Since an empty
// result fails here, methods that take a Target use it without a null check.
UIUtil::Target::Target(const Ref<Object>& object) : object_(Util::OwnerOf(object).get()) {
  if (!object_) Fail("A scene object or a component is needed");
}

std::span<const std::string_view> UIUtil::componentTable() { return _crossType; }

Ref<Transform> UIUtil::GetChildByName(Target parent, std::string_view name) { return parent->transform().Find(name); }

Ref<Component> UIUtil::GetChildByName(Target parent, const std::string& component, std::string_view name, bool deep) {
  if (deep) {
    // The deep search may find several components under this name; the first one wins.
    const Components found = GetChildrenByName(parent, component, true, {std::string(name)});
    return found.empty() ? nullptr : found.front();
  }
  const Ref<Transform> child = GetChildByName(parent, name);
  return child ? child->owner().GetComponent(Mapped(component)) : nullptr;
}

UIUtil::Components UIUtil::GetChildrenByName(Target parent, const std::string& component,
                                             const std::vector<std::string>& names) {
  Components found;
  // One entry per name, in the order of the names, with null where nothing was found, so callers
  // can match results to names by index.
  for (const std::string& name : names) found.push_back(GetChildByName(parent, component, name));
  return found;
}

UIUtil::Components UIUtil::GetChildrenByName(Target parent, const std::string& component, bool deep,
                                             const std::vector<std::string>& names) {
  if (!deep) return GetChildrenByName(parent, component, names);
  Components found = GetComponentsInChildren(parent, component);
  // Unlike the shallow form, this list holds only hits, in search order. If "a" exists and "b"
  // does not, the names {"a", "b"} give one entry here and two there, the second null.
  std::erase_if(found, [&](const Ref<Component>& each) { return std::ranges::count(names, each->name()) == 0; });
  return found;
}

// Builds the names from a prefix and an inclusive range: "item" with 1 to 3 looks for item1, item2
// and item3. A reversed range gives nullopt, which differs from an empty list.
std::optional<UIUtil::Components> UIUtil::GetChildrenByName(Target parent, const std::string& component,
                                                            const std::string& prefix, int minIndex, int maxIndex,
                                                            bool deep) {
  if (maxIndex < minIndex) {
    Log::Error("[UIUtil - GetChildrenByName] minIndex is upper than maxIndex.");
    return std::nullopt;
  }
  // The difference is taken in 64 bits because two ints far apart would overflow. 0 to 99999 makes
  // 100000 names and passes; 0 to 100000 fails.
  if (int64_t{maxIndex} - minIndex >= kMostNumberedChildren) Fail("{} to {} are too many names", minIndex, maxIndex);
  std::vector<std::string> names;
  // With an int counter, a range ending at the largest int could never leave the loop.
  for (int64_t i = minIndex; i <= maxIndex; ++i) names.push_back(prefix + std::to_string(i));
  return GetChildrenByName(parent, component, deep, names);
}

UIUtil::Components UIUtil::GetComponents(Target it, const std::string& component, bool findSubClass) {
  return Matching(it->GetComponents<Component>(), component, findSubClass);
}

UIUtil::Components UIUtil::GetComponentsInChildren(Target it, const std::string& component, bool findSubClass) {
  return Matching(it->GetComponentsInChildren<Component>(true), component, findSubClass);
}

Ref<Component> UIUtil::GetChildInComponents(const Components& components, const std::string& name) {
  const std::string wanted = Mapped(name);
  for (const Ref<Component>& component : components) {
    // Lists from the shallow GetChildrenByName can contain nulls, so they are skipped.
    if (component && component->name() == wanted) return component;
  }
  return nullptr;
}

// Not a pure lookup: if the component is missing and its class is in the table, it is added to the
// object. For other classes the result is null.
Ref<Component> UIUtil::GetComponent(Target it, const std::string& component) {
  const std::string name = Mapped(component);
  if (const Ref<Component> found = it->GetComponent(name)) return found;
  const reflect::Class* const type = AddableClass(name);
  return type ? it->AddComponent(*type) : nullptr;
}

}  // namespace kelt
