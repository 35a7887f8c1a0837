/*
 * Registers the shadow components, with their stored fields and callable methods, under string
 * names. The names are independent of the C++ ones, so renaming a member here need not change what
 * data and scripts use.
 */
#include "platform/reflect/registry.h"
#include "platform/world/scene_object.h"
#include "render/shadows/role_self_shadow_map_camera.h"
#include "render/shadows/scene_shadow_map_camera.h"
#include "render/shadows/simple_shadow_projector.h"

namespace kelt {

void DescribeShadows(reflect::Registry& types) {
  // Fields of the shared base are listed once; the two classes that name it as their base add just
  // their own.
  types.Class<ShadowMapCamera, Component>("ShadowMapCamera")
      .Stored("shadowOn", &ShadowMapCamera::shadowOn)
      .Stored("cullingMask", &ShadowMapCamera::cullingMask)
      .Stored("mainLight", &ShadowMapCamera::mainLight)
      .Stored("followTarget", &ShadowMapCamera::followTarget)
      .Stored("textureWidth", &ShadowMapCamera::textureWidth)
      .Stored("textureHeight", &ShadowMapCamera::textureHeight)
      .Stored("shadowStrength", &ShadowMapCamera::shadowStrength);

  using Role = RoleSelfShadowMapCamera;
  // CollectRenderer is exposed because a change of the character's parts is not noticed here by
  // itself.
  types.Class<Role, ShadowMapCamera>("RoleSelfShadowMapCamera")
      .Stored("cameraSize", &Role::cameraSize)
      .Stored("showBounds", &Role::showBounds)
      .Stored("showLightViewBounds", &Role::showLightViewBounds)
      .Stored("isShaderEdit", &Role::isShaderEdit)
      .Stored("canUpdate", &Role::canUpdate)
      .Method("CollectRenderer", &Role::CollectRenderer)
      .Method("Dispose", &Role::Retire);

  types.Class<SceneShadowMapCamera, ShadowMapCamera>("SceneShadowMapCamera")
      .Stored("orthographicSize", &SceneShadowMapCamera::orthographicSize);

  // Storing a new `projectorAngle` after the first frame turns nothing until UpdateAngle is
  // called, whereas `trfTarget` and `offsetPos` are read again in each update.
  types.Class<SimpleShadowProjector, Component>("SimpleShadowProjector")
      .Stored("projectorWidth", &SimpleShadowProjector::projectorWidth)
      .Stored("projectorHeight", &SimpleShadowProjector::projectorHeight)
      .Stored("trfTarget", &SimpleShadowProjector::trfTarget)
      .Stored("projectorAngle", &SimpleShadowProjector::projectorAngle)
      .Stored("offsetPos", &SimpleShadowProjector::offsetPos)
      .Method("SetCullingMask", &SimpleShadowProjector::SetCullingMask)
      .Method("UpdatePos", &SimpleShadowProjector::UpdatePos)
      .Method("UpdateAngle", &SimpleShadowProjector::UpdateAngle);
}

}  // namespace kelt
