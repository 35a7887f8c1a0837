/*
 * Checks JSON trees of scene objects at import and builds template objects from them at load.
 * Importing turns a reference to an asset into an object that holds its id and leaves a path
 * inside the tree as a string; loading tells the two apart by that. TreeImporter tries the
 * placement fields on a throwaway object and checks components against the registry. TreeLoader
 * first makes the whole tree, on top of the templates it names, and fills in component fields
 * afterwards.
 */
#include "platform/world/content/template_format.h"

#include <algorithm>

#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/reflect/class.h"
#include "platform/reflect/stored_fields.h"
#include "platform/world/layers.h"
#include "platform/world/scene_object.h"

namespace kelt {
namespace {

using reflect::ClassOf;

constexpr std::string_view kNodeKeys[] = {"name",     "tag",   "layer",    "active",     "position",
                                          "rotation", "scale", "template", "components", "children"};

bool IsComponent(const reflect::Class& type) { return type.IsA(ClassOf<Component>()); }

// A null list counts as empty; the static array keeps the returned reference valid.
const Json::Array& ElementsOf(const Json& list) {
  static const Json::Array none;
  return list.IsNull() ? none : list.AsArray();
}

const reflect::Class& ComponentClass(const Json& component) {
  const std::string& name = component.At("type").AsString();
  const reflect::Class* const type = reflect::FindClass(name);
  if (!type || !IsComponent(*type) || !type->constructible()) Fail("there is no component class {}", name);
  return *type;
}

int ReadLayer(const Json& layer) {
  const int number = layer.IsString() ? Layers::NameToLayer(layer.AsString()) : layer.AsInt();
  // An unknown name comes back as -1, whose bit is 0, so one test covers bad names and bad
  // numbers: "Water" gives 4 and bit 16, while 32 gives 0. The comparison is with 0 because the
  // bit of layer 31 is negative as an int.
  if (Layers::Bit(number) == 0) Fail("there is no layer {}", layer.ToText());
  return number;
}

Vector3 ReadVector(const Json& json) {
  return reflect::FromValue<Vector3>(reflect::JsonReader{}.Read(json, reflect::Marshal<Vector3>::type));
}

// Three Euler angles, or a quaternion's four numbers.
Quaternion ReadRotation(const Json& json) {
  return json.size() == 4 ? reflect::ReadJson<Quaternion>(json) : Quaternion::Euler(ReadVector(json));
}

// A missing key leaves the object as it is, so a node built on a template overrides only what it
// names. Errors gain the key in front: layer 40 fails with "layer: there is no layer 40".
template <class Action>
void InField(const Json& node, std::string_view key, Action action) {
  if (!node.Has(key)) return;
  try {
    action(node[key]);
  } catch (const std::exception& error) {
    Fail("{}: {}", key, error.what());
  }
}

void ApplyPlacement(const Json& node, SceneObject& object) {
  Transform& transform = object.transform();
  InField(node, "name", [&](const Json& name) { object.SetName(name.AsString()); });
  InField(node, "tag", [&](const Json& tag) { object.SetTag(tag.AsString()); });
  InField(node, "layer", [&](const Json& layer) { object.SetLayer(ReadLayer(layer)); });
  InField(node, "active", [&](const Json& active) { object.SetActive(active.AsBool()); });
  InField(node, "position", [&](const Json& position) { transform.SetLocalPosition(ReadVector(position)); });
  InField(node, "rotation", [&](const Json& rotation) { transform.SetLocalRotation(ReadRotation(rotation)); });
  InField(node, "scale", [&](const Json& scale) { transform.SetLocalScale(ReadVector(scale)); });
}

// The importer works on its own copy of the document, and rewrites references where it finds them.
void Rewrite(const Json& reference, Json replacement) { const_cast<Json&>(reference) = std::move(replacement); }

Ref<Object> RequireAsset(ImportContext& context, const Json& reference) {
  // The id is worked out before the string it came from is overwritten.
  Rewrite(reference, Json::Object({{"asset", context.Require(reference.AsString())}}));
  return nullptr;
}

class TreeImporter {
 public:
  explicit TreeImporter(ImportContext& context) : context_(context) {}

  void Import(const Json& node) {
    // Exists walks this path from the root. The pointers hold because rewriting replaces reference
    // values and never adds or moves nodes.
    ancestors_.push_back(&node);
    try {
      CheckNode(node);
      for (const Json& component : ElementsOf(node["components"])) CheckComponent(component);
      for (const Json& child : ElementsOf(node["children"])) Import(child);
    } catch (const std::exception& error) {
      if (!node.Has("name")) throw;
      Fail("{}: {}", node["name"].ToText(), error.what());
    }
    ancestors_.pop_back();
  }

 private:
  void CheckNode(const Json& node) {
    for (const auto& [key, value] : node.AsObject()) {
      if (std::ranges::count(kNodeKeys, key) == 0) Fail("{}: a scene object has no such field", key);
    }
    const Ref<SceneObject> trial = SceneObject::CreateTemplate({});
    // Queued for destruction before it is used, so that it goes even when ApplyPlacement throws.
    Destroy(trial);
    ApplyPlacement(node, *trial);
    InField(node, "template", [&](const Json& base) { RequireAsset(context_, base); });
  }

  void CheckComponent(const Json& component) {
    const reflect::Class& type = ComponentClass(component);
    const auto link = [this](const Json& reference, const reflect::Class& wanted) -> Ref<Object> {
      if (NamesAsset(reference.AsString(), wanted)) return RequireAsset(context_, reference);
      if (!Exists(reference.AsString())) Fail("there is no object \"{}\"", reference.AsString());
      return nullptr;
    };
    try {
      reflect::JsonReader{link}.Check(type, component);
    } catch (const std::exception& error) {
      Fail("{}: {}", type.name(), error.what());
    }
  }

  // Only scene objects and components can be found inside a tree, so a reference to another class
  // must mean an asset. For those two, a leading @ or # or a known file extension marks an asset:
  // "a/b.ext#c" is judged by "a/b.ext".
  static bool NamesAsset(const std::string& reference, const reflect::Class& type) {
    if (&type != &ClassOf<SceneObject>() && !IsComponent(type)) return true;
    return reference.starts_with('@') || reference.starts_with('#') ||
           AssetFormats::FindByExtension(paths::Extension(reference.substr(0, reference.find('#'))));
  }

  // Follows a path as FindInside will, but through the JSON. With ancestors Root and Wall,
  // "../Door" drops Wall and looks for Door among the children of Root, while "Wall/Lamp" starts
  // at Root whichever node holds the component. Stepping above the root fails.
  bool Exists(std::string_view path) const {
    std::vector<const Json*> trail = ancestors_;
    if (!path.starts_with('.')) trail.resize(1);
    for (const std::string& step : text::Split(path, '/', text::Empties::Drop)) {
      if (step == "..") {
        trail.pop_back();
        if (trail.empty()) return false;
      } else if (step != ".") {
        const Json::Array& children = ElementsOf((*trail.back())["children"]);
        const auto child = std::ranges::find(children, Json(step), [](const Json& node) { return node["name"]; });
        // What another template brings in is known only when it is loaded.
        if (child == children.end()) {
          return std::ranges::any_of(trail, [](const Json* node) { return node->Has("template"); });
        }
        trail.push_back(&*child);
      }
    }
    return true;
  }

  ImportContext& context_;
  std::vector<const Json*> ancestors_;
};

/// Makes every object and component first, so that fields can then refer to any of them.
class TreeLoader {
 public:
  explicit TreeLoader(LoadContext& context) : context_(context) {}
  // After a Load that threw, root_ still holds the half-built tree; a finished Load has handed it
  // over.
  ~TreeLoader() { DestroyImmediate(root_); }

  Ref<SceneObject> Load(const Json& tree) {
    root_ = MakeNode(tree);
    // Only a default: a "name" in the tree replaces it in Build.
    root_->SetName(context_.name());
    Build(tree, *root_, tree.Has("template"));
    // Runs once Build has finished, as a field may refer to an object that comes later in the
    // tree. The entries point into the JSON, so the tree has to outlive this loop.
    for (const auto& [component, fields] : components_) {
      const auto link = [this, holder = component](const Json& reference, const reflect::Class& type) {
        return reference.IsString() ? FindInside(*holder, reference.AsString(), type)
                                    : ResolveAsset(context_, reference, type);
      };
      reflect::JsonReader{link}.Apply(reflect::Instance::Of(*component), *fields);
    }
    return std::exchange(root_, nullptr);
  }

 private:
  // Copies the template, so that changes made to this node do not reach the asset. Where the
  // reference resolves to nothing, a plain object takes its place.
  Ref<SceneObject> MakeNode(const Json& node) {
    Ref<SceneObject> base;
    if (node.Has("template")) base = ResolveAsset(context_, node["template"], ClassOf<SceneObject>()).As<SceneObject>();
    return base ? CopyAsTemplate(*base) : SceneObject::CreateTemplate("Object");
  }

  // Below a "template", a component or child that is there already is changed rather than added.
  void Build(const Json& node, SceneObject& object, bool inherited) {
    ApplyPlacement(node, object);
    for (const Json& fields : ElementsOf(node["components"])) {
      const reflect::Class& type = ComponentClass(fields);
      const Ref<Component> existing = inherited ? object.GetComponent(type.fullName()) : nullptr;
      components_.emplace_back(existing ? existing : object.AddComponent(type), &fields);
    }
    for (const Json& child : ElementsOf(node["children"])) {
      // A child that names its own template is new, as is one without a name, which could not be
      // matched. Otherwise a child {"name": "Lamp"} changes the Lamp that the template brought,
      // and inherited stays true below it.
      const bool mayExist = inherited && child.Has("name") && !child.Has("template");
      if (const Ref<Transform> existing = mayExist ? object.transform().Find(child["name"].AsString()) : nullptr) {
        Build(child, existing->owner(), true);
        continue;
      }
      const Ref<SceneObject> made = MakeNode(child);
      made->transform().SetParent(&object.transform(), false);
      Build(child, *made, child.Has("template"));
    }
  }

  Ref<Object> FindInside(Component& holder, std::string_view path, const reflect::Class& type) {
    Transform& start = path.starts_with('.') ? holder.transform() : root_->transform();
    Ref<Object> found;
    if (const Ref<Transform> place = start.Find(path)) {
      found = IsComponent(type) ? Ref<Object>(place->owner().GetComponent(type.fullName())) : &place->owner();
    }
    // A path that leads nowhere is logged and gives null instead of failing the load; import lets
    // such a path through when a template might supply the object.
    if (!found) Log::Error("{}: {} needs a {} at \"{}\"", context_.source(), holder.ToString(), type.name(), path);
    return found;
  }

  LoadContext& context_;
  Ref<SceneObject> root_;
  std::vector<std::pair<Ref<Component>, const Json*>> components_;
};

}  // namespace

Json ImportObjectTree(ImportContext& context, Json tree) {
  TreeImporter(context).Import(tree);
  return tree;
}

Json ImportStoredFields(ImportContext& context, const reflect::Class& type, Json fields) {
  // There is no tree to search here, so every reference the reader hands over is taken as an
  // asset, whatever class it wants.
  const auto link = [&](const Json& reference, const reflect::Class&) { return RequireAsset(context, reference); };
  reflect::JsonReader{link}.Check(type, fields);
  return fields;
}

Ref<SceneObject> LoadObjectTree(LoadContext& context, const Json& tree) { return TreeLoader(context).Load(tree); }

Ref<Object> ResolveAsset(LoadContext& context, const Json& reference, const reflect::Class& type) {
  const std::string& id = reference.At("asset").AsString();
  if (!IsComponent(type)) return context.Resolve(id, type);
  const Ref<SceneObject> holder = context.Resolve<SceneObject>(id);
  return holder ? holder->GetComponent(type.fullName()) : nullptr;
}

}  // namespace kelt
