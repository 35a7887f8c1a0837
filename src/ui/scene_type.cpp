/*
 * Registers Scene and its tag constants with a reflect::Registry, tying a string name to each
 * listed member or value. One function does it in two chains, first for Scene::Tags and then for
 * Scene itself, and keeps no state of its own.
 */
#include "platform/gfx/cameras/camera.h"
#include "platform/gfx/cameras/sky_box.h"
#include "platform/reflect/registry.h"
#include "platform/world/transform.h"
#include "ui/scene.h"

namespace kelt {

void DescribeSceneRoot(reflect::Registry& types) {
  // The compiler checks the value in each pair but not the string, so renaming a tag in C++ leaves
  // the registered name as it was.
  types.Class<Scene::Tags>("Core.Scene.Tags")
      .Constant("Map", Scene::Tags::Map)
      .Constant("Layer", Scene::Tags::Layer)
      .Constant("Tile", Scene::Tags::Tile)
      .Constant("Overlay", Scene::Tags::Overlay)
      .Constant("UICamera2D", Scene::Tags::UICamera2D);
  // Odd spellings such as "defaltLayer" and "SetJesture" are lookup names, and changing one breaks
  // whoever asks for it by that string. Among the properties only disableTouch comes with a
  // setter, so a write to it runs SetDisableTouch.
  types.Class<Scene, Component>("Core.Scene")
      .Property("instance", &Scene::instance)
      .Property("mainCamera", &Scene::mainCamera)
      .Property("uiCamera2D", &Scene::uiCamera2D)
      .Property("uiCameraFx", &Scene::uiCameraFx)
      .Property("uiLayer2D", &Scene::uiLayer2D)
      .Property("uiLayer2DTop", &Scene::uiLayer2DTop)
      .Property("uiLayerFx", &Scene::uiLayerFx)
      .Property("uiNameParent", &Scene::uiNameParent)
      .Property("uiDropParent", &Scene::uiDropParent)
      .Property("uiHurtNumParent", &Scene::uiHurtNumParent)
      .Property("skybox", &Scene::skybox)
      .Property("notLayer", &Scene::notLayer)
      .Property("defaltLayer", &Scene::defaltLayer)
      .Property("disableTouch", &Scene::disableTouch, &Scene::SetDisableTouch)
      .Method("ClearCamera", &Scene::ClearCamera)
      .Method("RevertCamera", &Scene::RevertCamera)
      .Method("ResetDisableTouch", &Scene::ResetDisableTouch)
      .Method("EnableCameraOpreate", &Scene::EnableCameraOpreate)
      .Method("SetJesture", &Scene::SetJesture)
      .Method("CameraResetDefault", &Scene::CameraResetDefault)
      .Method("SetSkyBox", &Scene::SetSkyBox)
      .Method("SetSkyBoxEnable", &Scene::SetSkyBoxEnable)
      .Internal()
      .Stored("_uiCameraFx", &Scene::_uiCameraFx)
      .Stored("_uiLayerFx", &Scene::_uiLayerFx)
      .Field("uiCameraMask", &Scene::uiCameraMask)
      .Field("mainMask", &Scene::mainMask)
      .Field("_skyBoxPath", &Scene::_skyBoxPath);
}

}  // namespace kelt
