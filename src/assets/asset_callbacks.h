#pragma once

#include <functional>

#include "platform/reflect/object.h"

namespace kelt {

class SceneObject;

/// The asset and whether the load succeeded. A bundle without a main asset (scripts, shaders, a scene) and a
/// download-only request succeed with none.
using AssetCallback = std::function<void(Ref<Object> asset, bool success)>;
/// From 0 to 1.
using LoadProgressCallback = std::function<void(float progress)>;
/// Empty when the template could not be loaded.
using InstanceCallback = std::function<void(Ref<SceneObject> instance)>;

/// In place of a request's uid: the request cannot be cancelled by it, or is to be given a new one.
inline constexpr int kNoUid = -1;

}  // namespace kelt
