/*
 * Describes three camera components to the reflection registry, tying string names to their
 * constants, fields, properties and methods. The strings are independent of the C++ names, so
 * renaming a member leaves its registered name as it was. `UITextureCamera` is described before
 * the class that names it as its base.
 */
#include "platform/gfx/cameras/camera.h"
#include "platform/gfx/shading/material.h"
#include "platform/gui/widgets/texture_widget.h"
#include "platform/reflect/registry.h"
#include "platform/world/scene_object.h"
#include "render/cameras/hero_animation_camera.h"
#include "render/cameras/ui_model_reflection_camera.h"

namespace kelt {

void DescribeModelCameras(reflect::Registry& types) {
  // Writing `usePostProcess` or `postProcessSwitch` runs the same setter as the method of that
  // purpose, so the layer follows at once. A true written to `usePostProcess` can read back as
  // false, when there is neither a layer nor a controller.
  types.Class<UITextureCamera, Component>("Core.Common.UITextureCamera")
      .Constant("DefaultSize", UITextureCamera::DefaultSize)
      .Field("DefaultMask", &UITextureCamera::DefaultMask)
      .Stored("targetTexture", &UITextureCamera::targetTexture)
      .Stored("canCreateTexture", &UITextureCamera::canCreateTexture)
      .Stored("needResize", &UITextureCamera::needResize)
      .Stored("material", &UITextureCamera::material)
      .Property("usePostProcess", &UITextureCamera::usePostProcess, &UITextureCamera::SetUsePostProcess)
      .Property("postProcessSwitch", &UITextureCamera::postProcessSwitch, &UITextureCamera::UpdatePostProcessSwitch)
      .Method("CreateCameraTexture", &UITextureCamera::CreateCameraTexture)
      .Method("ClearCameraTexture", &UITextureCamera::ClearCameraTexture)
      .Method("SetOriginTextureSize", &UITextureCamera::SetOriginTextureSize)
      .Method("ChangeTargetTexture", &UITextureCamera::ChangeTargetTexture)
      .Method("SetUsePostProcess", &UITextureCamera::SetUsePostProcess)
      .Method("UpdatePostProcessSwitch", &UITextureCamera::UpdatePostProcessSwitch);

  using Reflection = UIModelReflectionCamera;
  // Lists only what the class adds to its base. `RenderImage` reads these six for each picture, so
  // a new value shows in the next one.
  types.Class<Reflection, UITextureCamera>("Effect.UIModelReflectionCamera")
      .Stored("color", &Reflection::color)
      .Stored("clipY", &Reflection::clipY)
      .Stored("yStart", &Reflection::yStart)
      .Stored("yEnd", &Reflection::yEnd)
      .Stored("xSpeed", &Reflection::xSpeed)
      .Stored("ySpeed", &Reflection::ySpeed);

  using Hero = HeroAnimationCamera;
  // `index` is static and so one value for all instances. `heroCamera` has only a getter, which
  // may search the children. Creation overwrites the stored texture size with the widget's; a size
  // written later counts from the next `CreateCameraTexture`.
  types.Class<Hero, Component>("HeroAnimationCamera")
      .Field("index", &Hero::index)
      .Stored("posAdjust", &Hero::posAdjust)
      .Stored("texture_width", &Hero::texture_width)
      .Stored("texture_height", &Hero::texture_height)
      .Stored("effectAjustObj", &Hero::effectAjustObj)
      .Stored("needResize", &Hero::needResize)
      .Stored("canCreateTexture", &Hero::canCreateTexture)
      .Stored("setUsePostProcess", &Hero::setUsePostProcess)
      .Property("heroCamera", &Hero::heroCamera)
      .Method("CreateCameraTexture", &Hero::CreateCameraTexture)
      .Method("ClearCameraTexture", &Hero::ClearCameraTexture)
      .Method("GetOriginImgSize", &Hero::GetOriginImgSize);
}

}  // namespace kelt
