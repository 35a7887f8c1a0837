/*
 * Computes the values of the built-in shader uniforms from a draw call and from the global state
 * of lights, fog, shadows, time and viewport. `FindBuiltinUniform` turns a name into a function
 * from the table, which can then be called for draw after draw without another search. Nothing is
 * cached here: a function reads the global state as it is when called, so it has to run while the
 * scope and shadow maps of that draw are current. Most shadow values go through `ShadowsFor`,
 * which decides whether the draw gets shadows, and fall back to neutral ones.
 */
#include "platform/gfx/device/builtin_uniforms.h"

#include <algorithm>

#include "platform/base/time.h"
#include "platform/gfx/cameras/shadow_maps.h"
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

// Points towards the light, hence the minus, or straight up when no light serves the layer. The w
// part depends on the quality setting alone and is 1 even without a light.
Value LightDirection(const DrawCall& call) {
  const Light* const light = Light::StrongestFor(call.layer);
  return Widen(light ? -light->transform().forward() : Vector3::Up(), QualitySettings::pixelLightCount > 0 ? 1 : 0);
}

Value LightColor(const DrawCall& call) {
  const Light* const light = Light::StrongestFor(call.layer);
  return light ? Widen(light->color * light->intensity) : Vector4{};
}

// Start distance in x and the inverse of the length in y: fog from 10 to 60 gives 10 and 1 / 50 =
// 0.02. A y of 0 turns fog off. The lower limit on the length keeps an end at or before the start
// from dividing by 0 or turning the sign.
Value FogRange(const DrawCall&) {
  const float length = std::max(RenderSettings::fogEndDistance - RenderSettings::fogStartDistance, 1e-4f);
  return Vector4{RenderSettings::fogStartDistance, RenderSettings::fog ? 1 / length : 0};
}

Ref<Texture> LightmapOf(const DrawCall& call) {
  // A negative index becomes a huge unsigned number, so the one comparison below rejects it along
  // with those past the end.
  const auto index = static_cast<size_t>(call.item.lightmapIndex);
  return index < RenderSettings::lightmaps.size() ? RenderSettings::lightmaps[index] : nullptr;
}

// Size in xy and its inverse in zw: 800 by 400 pixels give 800, 400, 0.00125 and 0.0025.
Value ViewportSize(const DrawCall&) {
  const Viewport area = Pipeline::viewport();
  const Vector2 size = {static_cast<float>(area.width), static_cast<float>(area.height)};
  return Vector4{size.x, size.y, 1 / size.x, 1 / size.y};
}

// Only for what the innermost render's shadowing light reaches, and what takes shadows.
const ShadowMaps::Values* ShadowsFor(const DrawCall& call) {
  const ShadowMaps::Values* const shadows = ShadowMaps::current();
  if (!shadows || !call.item.receivesShadows) return nullptr;
  const Light* const light = Light::StrongestFor(call.layer);
  // The maps belong to one light. A draw on a layer whose strongest light is another one must not
  // take them, or it would be darkened by shadows of a light that does not light it.
  return light && light->GetInstanceID() == shadows->lightId ? shadows : nullptr;
}

// A template, so that each cascade has a plain function that fits the table. It asks for the
// current maps and not `ShadowsFor`, so draws that take no shadows get these matrices too; the
// other shadow values are what tells them apart.
template <int kCascade>
Value WorldToShadow(const DrawCall&) {
  const ShadowMaps::Values* const shadows = ShadowMaps::current();
  return shadows ? shadows->worldToShadow[kCascade] : Matrix4x4();
}

// Where no shadows are, the drawing view, which gives the same depth as before.
Value ShadowView(const DrawCall& call) {
  const ShadowMaps::Values* const shadows = ShadowsFor(call);
  return shadows ? shadows->fittedView : call.view.worldToCamera;
}

Vector4 Widen(const std::array<float, 4>& values) { return {values[0], values[1], values[2], values[3]}; }

Value ShadowSplits(const DrawCall& call) {
  const ShadowMaps::Values* const shadows = ShadowsFor(call);
  return shadows ? Widen(shadows->splits) : Vector4{};
}

Value ShadowTexels(const DrawCall& call) {
  const ShadowMaps::Values* const shadows = ShadowsFor(call);
  return shadows ? Widen(shadows->texels) : Vector4{};
}

Value ShadowParams(const DrawCall& call) {
  const ShadowMaps::Values* const shadows = ShadowsFor(call);
  return shadows ? shadows->params : Vector4{};
}

// Unlike the splits, texels and params, the fallback here is not all zero.
Value ShadowAtlas(const DrawCall& call) {
  const ShadowMaps::Values* const shadows = ShadowsFor(call);
  return shadows ? shadows->atlas : Vector4{1, 1, 0, 0};
}

Value ShadowFarSide(const DrawCall& call) {
  const ShadowMaps::Values* const shadows = ShadowsFor(call);
  return Vector4{shadows ? shadows->farSide : 0};
}

Value ShadowMap(const DrawCall& call) {
  const ShadowMaps::Values* const shadows = ShadowsFor(call);
  // Both branches name `Ref<Texture>`, so the value holds a texture reference even when there is
  // no map.
  return shadows ? Ref<Texture>(shadows->map) : Ref<Texture>();
}

// From window coordinates and depth, as the fragment stage has them, back into the world. Only shadows need it.
Value ScreenToWorld(const DrawCall& call) {
  // Spares the draws without shadows a matrix inverse.
  if (!ShadowsFor(call)) return Matrix4x4();
  const Viewport area = Pipeline::viewport();
  // At least 1, since both are divisors below.
  const Vector2 size = {static_cast<float>(std::max(area.width, 1)), static_cast<float>(std::max(area.height, 1))};
  // Maps the viewport to -1..1 and depth from 0..1 to -1..1. With x = 100 and a width of 200,
  // window x 100 gives -1 - 1 + 1 = -1, and 300 gives -1 - 1 + 3 = 1. Under a perspective
  // projection the point that the whole matrix yields must still be divided by its w.
  const Matrix4x4 toClip = Matrix4x4::Translate({-1 - 2 * area.x / size.x, -1 - 2 * area.y / size.y, -1}) *
                           Matrix4x4::Scale({2 / size.x, 2 / size.y, 2});
  return (call.view.projection * call.view.worldToCamera).inverse() * toClip;
}

// The entries are plain function pointers, so the lambdas can capture nothing, and each names
// `Value` as its result to match the type. Order does not matter, but names must be unique, as the
// search stops at the first match. Single numbers travel in the x of a `Vector4`. Camera position
// and planes come from the pipeline's scope, while the matrices come from the call's own view.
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
    {"kelt_PreviousModel", [](const DrawCall& call) -> Value { return call.item.previousLocalToWorld; }},
    {"kelt_PreviousBones", [](const DrawCall& call) -> Value { return Ref<Texture>(call.item.previousBones); }},
    {"kelt_ShadowMap", ShadowMap},
    {"kelt_WorldToShadow0", WorldToShadow<0>},
    {"kelt_WorldToShadow1", WorldToShadow<1>},
    {"kelt_WorldToShadow2", WorldToShadow<2>},
    {"kelt_WorldToShadow3", WorldToShadow<3>},
    {"kelt_ShadowView", ShadowView},
    {"kelt_ShadowSplits", ShadowSplits},
    {"kelt_ShadowTexels", ShadowTexels},
    {"kelt_ShadowParams", ShadowParams},
    {"kelt_ShadowAtlas", ShadowAtlas},
    {"kelt_ShadowFarSide", ShadowFarSide},
    {"kelt_ScreenToWorld", ScreenToWorld},
    {"kelt_ShadowCasterBias", [](const DrawCall&) -> Value { return ShadowMaps::casterBias(); }},
};

}  // namespace

BuiltinUniform FindBuiltinUniform(std::string_view name) {
  // Compares the whole name, case included, one entry after another.
  const auto found = std::ranges::find_if(kUniforms, [&](const auto& uniform) { return uniform.first == name; });
  return found == std::end(kUniforms) ? nullptr : found->second;
}

}  // namespace kelt
