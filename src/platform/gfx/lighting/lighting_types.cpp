/*
 * Describes the lighting types to the reflection registry: the global render and quality settings,
 * then lights and projectors. Settings classes bind static members with Field, Property and
 * Method, while components name Component as their base and bind instance members with Stored.
 * Each enum is registered ahead of the class that has a field of its type.
 */
#include "platform/gfx/gfx_types.h"
#include "platform/gfx/lighting/light.h"
#include "platform/gfx/lighting/projector.h"
#include "platform/gfx/lighting/quality_settings.h"
#include "platform/gfx/lighting/render_settings.h"
#include "platform/reflect/registry.h"

namespace kelt {
namespace {

// RenderSettings holds the values in force and SceneLighting a scene's own set. A new setting that
// scenes can choose belongs in both lists here, and in LightingValues::Apply, which copies one to
// the other.
void DescribeRenderSettings(reflect::Registry& types) {
  types.Enum<FogMode>("FogMode", {{"Linear", FogMode::Linear}});
  types.Class<RenderSettings>("RenderSettings")
      .Field("ambientLight", &RenderSettings::ambientLight)
      .Field("fog", &RenderSettings::fog)
      .Field("fogMode", &RenderSettings::fogMode)
      .Field("fogColor", &RenderSettings::fogColor)
      .Field("fogStartDistance", &RenderSettings::fogStartDistance)
      .Field("fogEndDistance", &RenderSettings::fogEndDistance)
      .Field("skybox", &RenderSettings::skybox)
      .Field("lightmaps", &RenderSettings::lightmaps);

  // These members come from LightingValues, so &SceneLighting::fog is really a pointer to a member
  // of that struct, although only Component is named as a base. There is no fogMode, because
  // LightingValues has none.
  types.Class<SceneLighting, Component>("SceneLighting")
      .Stored("ambientLight", &SceneLighting::ambientLight)
      .Stored("fog", &SceneLighting::fog)
      .Stored("fogColor", &SceneLighting::fogColor)
      .Stored("fogStartDistance", &SceneLighting::fogStartDistance)
      .Stored("fogEndDistance", &SceneLighting::fogEndDistance)
      .Stored("skybox", &SceneLighting::skybox)
      .Stored("lightmaps", &SceneLighting::lightmaps);
}

void DescribeQualitySettings(reflect::Registry& types) {
  types.Enum<ShadowProjection>("ShadowProjection",
                               {{"CloseFit", ShadowProjection::CloseFit}, {"StableFit", ShadowProjection::StableFit}});
  // A function pointer carries no default arguments, so WithDefaults repeats the header's `true`;
  // change the two together. The fields can also be set one by one, but the next SetQualityLevel
  // overwrites them, except shadowProjection, which belongs to no level, and antiAliasing when
  // expensive changes are off.
  types.Class<QualitySettings>("QualitySettings")
      .Property("names", &QualitySettings::names)
      .Method("GetQualityLevel", &QualitySettings::GetQualityLevel)
      .Method("SetQualityLevel", WithDefaults(&QualitySettings::SetQualityLevel, true))
      .Field("pixelLightCount", &QualitySettings::pixelLightCount)
      .Field("antiAliasing", &QualitySettings::antiAliasing)
      .Field("shadowProjection", &QualitySettings::shadowProjection)
      .Field("shadowCascades", &QualitySettings::shadowCascades)
      .Field("shadowDistance", &QualitySettings::shadowDistance);
}

}  // namespace

void DescribeLighting(reflect::Registry& types) {
  DescribeRenderSettings(types);
  DescribeQualitySettings(types);
  types.Enum<LightShadows>("LightShadows",
                           {{"None", LightShadows::None}, {"Hard", LightShadows::Hard}, {"Soft", LightShadows::Soft}});
  // Only the data is described; the searches for the strongest light are not registered here.
  types.Class<Light, Component>("Light")
      .Stored("color", &Light::color)
      .Stored("intensity", &Light::intensity)
      .Stored("cullingMask", &Light::cullingMask)
      .Stored("shadows", &Light::shadows)
      .Stored("shadowStrength", &Light::shadowStrength)
      .Stored("shadowBias", &Light::shadowBias)
      .Stored("shadowNormalBias", &Light::shadowNormalBias);

  types.Class<Projector, Component>("Projector")
      .Stored("material", &Projector::material)
      .Stored("orthographic", &Projector::orthographic)
      .Stored("orthographicSize", &Projector::orthographicSize)
      .Stored("fieldOfView", &Projector::fieldOfView)
      .Stored("aspectRatio", &Projector::aspectRatio)
      .Stored("nearClipPlane", &Projector::nearClipPlane)
      .Stored("farClipPlane", &Projector::farClipPlane)
      .Stored("ignoreLayers", &Projector::ignoreLayers);
}

}  // namespace kelt
