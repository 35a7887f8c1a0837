#include "platform/gfx/device/builtin_uniforms.h"

#include <algorithm>

#include "platform/base/time.h"
#include "platform/gfx/device/pipeline.h"
#include "platform/gfx/lighting/light.h"
#include "platform/gfx/lighting/quality_settings.h"
#include "platform/gfx/lighting/render_settings.h"
#include "platform/world/scene_object.h"

namespace kelt {
namespace {

using Value = PropertyBlock::Value;

Vector4 Widen(Vector3 v, float w = 0) { return {v.x, v.y, v.z, w}; }
Vector4 Widen(Color c) { return {c.r, c.g, c.b, c.a}; }

// The view is applied to the model first: far from the origin, their large offsets cancel before anything is rounded.
Value ModelViewProjection(const DrawCall& call) {
  return call.view.projection * (call.view.worldToCamera * call.item.localToWorld);
}

Value LightDirection(const DrawCall& call) {
  const Light* const light = Light::StrongestFor(call.layer);
  return Widen(light ? -light->transform().forward() : Vector3::Up(), QualitySettings::pixelLightCount > 0 ? 1 : 0);
}

Value LightColor(const DrawCall& call) {
  const Light* const light = Light::StrongestFor(call.layer);
  return light ? Widen(light->color * light->intensity) : Vector4{};
}

Value FogRange(const DrawCall&) {
  const float length = std::max(RenderSettings::fogEndDistance - RenderSettings::fogStartDistance, 1e-4f);
  return Vector4{RenderSettings::fogStartDistance, RenderSettings::fog ? 1 / length : 0};
}

Ref<Texture> LightmapOf(const DrawCall& call) {
  const auto index = static_cast<size_t>(call.item.lightmapIndex);
  return index < RenderSettings::lightmaps.size() ? RenderSettings::lightmaps[index] : nullptr;
}

Value ViewportSize(const DrawCall&) {
  const Viewport area = Pipeline::viewport();
  const Vector2 size = {static_cast<float>(area.width), static_cast<float>(area.height)};
  return Vector4{size.x, size.y, 1 / size.x, 1 / size.y};
}

constexpr std::pair<std::string_view, BuiltinUniform> kUniforms[] = {
    {"kelt_Model", [](const DrawCall& call) -> Value { return call.item.localToWorld; }},
    {"kelt_InverseModel", [](const DrawCall& call) -> Value { return call.item.localToWorld.inverse(); }},
    {"kelt_View", [](const DrawCall& call) -> Value { return call.view.worldToCamera; }},
    {"kelt_Projection", [](const DrawCall& call) -> Value { return call.view.projection; }},
    {"kelt_ViewProjection",
     [](const DrawCall& call) -> Value { return call.view.projection * call.view.worldToCamera; }},
    {"kelt_ModelViewProjection", ModelViewProjection},
    {"kelt_CameraPosition", [](const DrawCall&) -> Value { return Widen(Pipeline::scope().camera.position); }},
    {"kelt_CameraPlanes", [](const DrawCall&) -> Value { return Pipeline::scope().camera.planes; }},
    {"kelt_Viewport", ViewportSize},
    {"kelt_Time", [](const DrawCall&) -> Value { return Vector4{Time::time()}; }},
    {"kelt_LightDirection", LightDirection},
    {"kelt_LightColor", LightColor},
    {"kelt_Ambient", [](const DrawCall&) -> Value { return Widen(RenderSettings::ambientLight); }},
    {"kelt_FogColor", [](const DrawCall&) -> Value { return Widen(RenderSettings::fogColor); }},
    {"kelt_FogRange", FogRange},
    {"kelt_HasLightmap", [](const DrawCall& call) -> Value { return Vector4{LightmapOf(call) ? 1.0f : 0.0f}; }},
    {"kelt_Lightmap", [](const DrawCall& call) -> Value { return LightmapOf(call); }},
    {"kelt_LightmapST", [](const DrawCall& call) -> Value { return call.item.lightmapScaleOffset; }},
    {"kelt_Bones", [](const DrawCall& call) -> Value { return Ref<Texture>(call.item.bones); }},
};

}  // namespace

BuiltinUniform FindBuiltinUniform(std::string_view name) {
  const auto found = std::ranges::find_if(kUniforms, [&](const auto& uniform) { return uniform.first == name; });
  return found == std::end(kUniforms) ? nullptr : found->second;
}

}  // namespace kelt
