#pragma once

#include <vector>

#include "platform/gfx/cameras/camera.h"

/// The second camera of a bloom, which draws only the glowing layers, on black. It lives on an inactive child of the
/// first, so it draws only when the bloom asks it to.
namespace kelt::companion_camera {

/// Layer numbers wrap round at 32.
int MaskOf(const std::vector<int>& layers);
/// Of the screen's size, with a depth buffer.
ScopedTarget ScreenSizedTarget();

/// Takes the leader's settings as they are now. It goes on `object` where one is given.
Ref<Camera> Create(const Ref<Camera>& leader, int cullingMask, const Ref<RenderTexture>& target,
                   Ref<SceneObject> object = nullptr);
/// Destroys its object at once, and gives the target back.
void Remove(const Ref<Camera>& camera, ScopedTarget& target);

}  // namespace kelt::companion_camera
