#pragma once

#include <string_view>

#include "platform/base/json.h"
#include "platform/world/content/asset_format.h"

namespace kelt {

class SceneObject;

// Templates and scenes are JSON trees of scene objects; docs/content.md describes them. Importing checks one against
// the registry and turns each reference to an asset into {"asset": id}.

inline constexpr std::string_view kTemplateFormat = "template";
inline constexpr std::string_view kSceneFormat = "scene";

Json ImportObjectTree(ImportContext& context, Json tree);
Json ImportStoredFields(ImportContext& context, const reflect::Class& type, Json fields);

/// Builds the tree as a template.
Ref<SceneObject> LoadObjectTree(LoadContext& context, const Json& tree);
/// The asset behind an imported reference. For a component class, that component of a template.
Ref<Object> ResolveAsset(LoadContext& context, const Json& reference, const reflect::Class& type);

}  // namespace kelt
