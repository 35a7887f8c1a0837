/*
 * Builds and removes the camera that draws a bloom's glowing layers into a texture of its own.
 */
#include "render/image_effects/companion_camera.h"

#include "platform/gfx/screen.h"
#include "platform/world/layers.h"
#include "platform/world/scene_object.h"

namespace kelt::companion_camera {

int MaskOf(const std::vector<int>& layers) {
  int mask = 0;
  // Layer 33 wraps to 1 and -1 to 31, so {0, 33} sets bits 0 and 1. Duplicates change nothing.
  for (const int layer : layers) mask |= Layers::Bit(layer & (Layers::kCount - 1));
  return mask;
}

ScopedTarget ScreenSizedTarget() { return {Screen::width(), Screen::height(), 16}; }

Ref<Camera> Create(const Ref<Camera>& leader, int cullingMask, const Ref<RenderTexture>& target,
                   Ref<SceneObject> object) {
  if (!object) object = SceneObject::Create("BloomCamera");
  // The object is switched off before it gets its camera, so the camera doesn't draw by itself in
  // between.
  object->SetActive(false);
  object->transform().SetParent(&leader->transform());

  const Ref<Camera> camera = object->GetOrAddComponent<Camera>();
  // The copy comes first, since it would overwrite the settings below.
  camera->CopyFrom(leader);
  camera->cullingMask = cullingMask;
  camera->clearFlags = CameraClearFlags::SolidColor;
  camera->backgroundColor = Color::Black();
  camera->targetTexture = target;
  camera->depthTextureMode = DepthTextureMode::Depth;
  // The target stands for the leader's viewport, which may be only a part of the screen.
  camera->rect = {0, 0, 1, 1};
  // A leader on the left half of a 1920 by 1080 screen has an aspect of about 0.89, while the full
  // target would give 1.78 and distort the picture.
  if (leader->rect != camera->rect) camera->SetAspect(leader->aspect());
  return camera;
}

void Remove(const Ref<Camera>& camera, ScopedTarget& target) {
  if (camera) DestroyImmediate(&camera->owner());
  target = {};
}

}  // namespace kelt::companion_camera
