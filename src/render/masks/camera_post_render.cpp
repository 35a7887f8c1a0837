/*
 * Keeps one sorted list of effects for all cameras and, after a camera has rendered, runs those
 * registered for it. `AddHandler` also puts the component on the camera's object, as that is what
 * receives the `AfterRender` call. The list is shared by all instances and emptied with the last
 * of them. Entries whose camera or effect is gone are dropped whenever the list is used.
 */
#include "render/masks/camera_post_render.h"

#include <algorithm>

#include "platform/base/log.h"
#include "platform/gfx/cameras/camera.h"
#include "platform/world/scene_object.h"
#include "render/masks/post_render_effect_base.h"

namespace kelt {
namespace {

struct PostRenderHandler {
  Ref<Camera> postRenderCamera;
  CameraPostRender::PostRenderPriority postRenderPriority;
  Ref<PostRenderEffectBase> postRenderEffect;
};

// Of all cameras, in the order they run.
std::vector<PostRenderHandler> handlers;
// Counted from `OnCreate` to `OnDestroy`, so the list outlives any single camera's component.
int instanceCount = 0;

void DropDeadHandlers() {
  std::erase_if(handlers, [](const PostRenderHandler& h) { return !h.postRenderCamera || !h.postRenderEffect; });
}

}  // namespace

Ref<CameraPostRender> CameraPostRender::Get(SceneObject& go) { return go.GetOrAddComponent<CameraPostRender>(); }

void CameraPostRender::AddHandler(Camera& camera, const Ref<PostRenderEffectBase>& effect,
                                  PostRenderPriority priority) {
  Get(camera.owner());
  DropDeadHandlers();
  // The place after the last equal priority keeps the order of adding. With priorities 2, 2 and 3
  // in the list, another 2 goes in before the 3.
  const auto place = std::ranges::upper_bound(handlers, priority, {}, &PostRenderHandler::postRenderPriority);
  handlers.insert(place, {&camera, priority, effect});
}

void CameraPostRender::DelHandler(const Ref<PostRenderEffectBase>& effect) {
  DropDeadHandlers();
  const auto found = std::ranges::find(handlers, effect, &PostRenderHandler::postRenderEffect);
  if (found != handlers.end()) handlers.erase(found);
}

void CameraPostRender::OnCreate() { ++instanceCount; }

void CameraPostRender::OnDestroy() {
  if (--instanceCount == 0) handlers.clear();
}

void CameraPostRender::AfterRender() { HandlePostRender(GetComponent<Camera>()); }

void CameraPostRender::HandlePostRender(const Ref<Camera>& camera) {
  DropDeadHandlers();
  // A copy, for an effect may render another camera or take itself off the list.
  for (const PostRenderHandler& handler : std::vector(handlers)) {
    const Ref<PostRenderEffectBase>& effect = handler.postRenderEffect;
    // The effect is tested again, because one that ran earlier in this loop may have destroyed it.
    // One that was merely taken off the list still runs this time, as the copy holds it.
    if (handler.postRenderCamera == camera && effect) Guarded([&] { effect->PostRender(); });
  }
}

}  // namespace kelt
