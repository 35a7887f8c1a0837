/*
 * Makes the root for a scene's volumes, builds the paths of their profiles and loads those
 * profiles in the background.
 */
#include "render/post_process/scene_volumes.h"

#include "assets/resourcer.h"
#include "platform/base/text.h"
#include "platform/gfx/post/post_process_volume.h"
#include "platform/world/layers.h"
#include "platform/world/scene_object.h"

namespace kelt::scene_volumes {

int DefaultMask() { return Layers::GetMask({kName}); }

Ref<Transform> ReplaceRoot() {
  // The old root goes first and at once, so that a later search by name meets the new one.
  DestroyImmediate(SceneObject::Find(kName));
  return &SceneObject::Create(kName)->transform();
}

std::string ProfilePath(std::string_view sceneName, std::string_view volumeName) {
  return text::Format(kProfilePathFormat, {sceneName, volumeName});
}

void LoadProfile(const Ref<PostProcessVolume>& volume, const std::string& path, std::function<void()> onAssigned) {
  Resourcer::GetAsset(path, [volume, path, onAssigned = std::move(onAssigned)](const Ref<Object>& asset, bool success) {
    // On failure the volume keeps the profile it had, and `onAssigned` is not called.
    if (!success) return;
    if (!volume) return Resourcer::Recycle(path);
    volume->sharedProfile = asset.As<PostProcessProfile>();
    if (onAssigned) onAssigned();
  });
}

}  // namespace kelt::scene_volumes
