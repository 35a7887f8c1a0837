#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/base/math/vector.h"
#include "platform/world/scene_object.h"

namespace kelt {

class TextureWidget;
enum class LanguageId;

/// What the launcher and its panels share. A child that a template lacks is passed over.
namespace launcher {

std::string Text(LanguageId id);

/// Where the launcher's objects go; empty before the scene root has started.
Ref<Transform> Layer();

/// Makes an object of the group "MAIN" on that layer. `requestId` names the request until `onLoaded` is called, and is
/// -1 from then on. When the current bundle cannot be had, the one that came with the app serves; the object is empty
/// only if that fails too.
void Load(const std::string& name, int& requestId, std::function<void(Ref<SceneObject>)> onLoaded);

void SetLabel(const Ref<SceneObject>& root, std::string_view path, const std::string& text);
void OnClick(const Ref<Transform>& target, std::function<void()> action);
/// Makes a box of the object clickable, for the taps that support staff ask players for.
void AddHiddenButton(const Ref<Transform>& target, Vector3 center, Vector3 size, std::function<void()> action);

/// Shows the edition's background picture, from the cache or else the package. Without one the widget stays as it is.
void ShowEditionPicture(const Ref<TextureWidget>& widget);

/// The cached files that override the edition's addresses.
std::vector<std::string> AddressFiles();

}  // namespace launcher
}  // namespace kelt
