/*
 * Describes the camera enums, `Camera` and `SkyBox` to the reflection registry, which pairs names
 * with member pointers. It holds no state and is one part of the descriptions that have to be in
 * the registry before the types are looked up by name.
 */
#include "platform/gfx/cameras/camera.h"
#include "platform/gfx/cameras/sky_box.h"
#include "platform/gfx/gfx_types.h"
#include "platform/reflect/registry.h"

namespace kelt {

void DescribeCameras(reflect::Registry& types) {
  // The names are given by hand, so a value added to the enum is known to the registry only once
  // it is listed here.
  types.Enum<CameraClearFlags>("CameraClearFlags", {{"Skybox", CameraClearFlags::Skybox},
                                                    {"SolidColor", CameraClearFlags::SolidColor},
                                                    {"Depth", CameraClearFlags::Depth},
                                                    {"Nothing", CameraClearFlags::Nothing}});
  types.Enum<DepthTextureMode>("DepthTextureMode",
                               {{"None", DepthTextureMode::None}, {"Depth", DepthTextureMode::Depth}});

  // The settings are members of `CameraSettings`, so `&Camera::depth` is a pointer to a member of
  // that base, which the registry has to accept for `Camera`. Properties with a getter alone, such
  // as `pixelWidth`, have no setter to call. Setting the aspect or a matrix pins it, and the
  // matching reset method lets it follow the other settings again. `pixelRect` is stored as
  // fractions: 400 by 300 on a target of 800 by 600 becomes 0.5 by 0.5, and so grows with the
  // target.
  types.Class<Camera, Component>("Camera")
      .Property("main", &Camera::main)
      .Property("allCameras", &Camera::allCameras)
      .Property("current", &Camera::current)
      .Stored("clearFlags", &Camera::clearFlags)
      .Stored("backgroundColor", &Camera::backgroundColor)
      .Stored("cullingMask", &Camera::cullingMask)
      .Stored("eventMask", &Camera::eventMask)
      .Stored("depth", &Camera::depth)
      .Stored("orthographic", &Camera::orthographic)
      .Stored("orthographicSize", &Camera::orthographicSize)
      .Stored("fieldOfView", &Camera::fieldOfView)
      .Stored("nearClipPlane", &Camera::nearClipPlane)
      .Stored("farClipPlane", &Camera::farClipPlane)
      .Stored("rect", &Camera::rect)
      .Stored("depthTextureMode", &Camera::depthTextureMode)
      .Stored("allowMSAA", &Camera::allowMSAA)
      .Field("targetTexture", &Camera::targetTexture)
      .Property("pixelRect", &Camera::pixelRect, &Camera::SetPixelRect)
      .Property("pixelWidth", &Camera::pixelWidth)
      .Property("pixelHeight", &Camera::pixelHeight)
      .Property("aspect", &Camera::aspect, &Camera::SetAspect)
      .Property("worldToCameraMatrix", &Camera::worldToCameraMatrix, &Camera::SetWorldToCameraMatrix)
      .Property("projectionMatrix", &Camera::projectionMatrix, &Camera::SetProjectionMatrix)
      .Property("cameraToWorldMatrix", &Camera::cameraToWorldMatrix)
      .Method("ResetAspect", &Camera::ResetAspect)
      .Method("ResetWorldToCameraMatrix", &Camera::ResetWorldToCameraMatrix)
      .Method("ResetProjectionMatrix", &Camera::ResetProjectionMatrix)
      .Method("CopyFrom", &Camera::CopyFrom)
      .Method("WorldToScreenPoint", &Camera::WorldToScreenPoint)
      .Method("WorldToViewportPoint", &Camera::WorldToViewportPoint)
      .Method("ScreenToWorldPoint", &Camera::ScreenToWorldPoint)
      .Method("ScreenToViewportPoint", &Camera::ScreenToViewportPoint)
      .Method("ViewportToWorldPoint", &Camera::ViewportToWorldPoint)
      .Method("ViewportToScreenPoint", &Camera::ViewportToScreenPoint)
      .Method("ScreenPointToRay", &Camera::ScreenPointToRay)
      .Method("ViewportPointToRay", &Camera::ViewportPointToRay)
      .Method("Render", &Camera::Render)
      .Method("RenderWithShader", &Camera::RenderWithShader)
      .Method("SetReplacementShader", &Camera::SetReplacementShader)
      .Method("ResetReplacementShader", &Camera::ResetReplacementShader);

  // The material may be left empty; a camera on the same object then draws the sky of the render
  // settings.
  types.Class<SkyBox, Component>("SkyBox").Stored("material", &SkyBox::material);
}

}  // namespace kelt
