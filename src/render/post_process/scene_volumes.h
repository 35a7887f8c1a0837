#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/reflect/ref.h"

namespace kelt {
class PostProcessVolume;
class Transform;
}  // namespace kelt

/// Where a scene's post-processing volumes live, and how they get their profiles.
namespace kelt::scene_volumes {

/// The name of the volumes' root, and of their default layer.
inline constexpr const char* kName = "PostProcess";
/// With the names of the scene and the volume.
inline constexpr const char* kProfilePathFormat = "mirvs/postprocessing/{0}_{1}";

int DefaultMask();
/// Destroys the root at once, and makes an empty one.
Ref<Transform> ReplaceRoot();

std::string ProfilePath(std::string_view sceneName, std::string_view volumeName);
/// Makes the asset the volume's profile when it has loaded, and then calls `onAssigned`. It is given back when the
/// volume has gone by then.
void LoadProfile(const Ref<PostProcessVolume>& volume, const std::string& path, std::function<void()> onAssigned = {});

}  // namespace kelt::scene_volumes
