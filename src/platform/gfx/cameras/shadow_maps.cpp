#include "platform/gfx/cameras/shadow_maps.h"

#include <algorithm>

#include "platform/gfx/cameras/camera.h"
#include "platform/gfx/lighting/light.h"
#include "platform/gfx/lighting/quality_settings.h"
#include "platform/gfx/shading/builtin_shaders.h"
#include "platform/gfx/shared_asset.h"
#include "platform/world/scene_object.h"

namespace kelt {
namespace {

// Casters this much farther toward the light than what the camera sees still throw their shadows into it.
constexpr float kMinCasterReach = 50;
// Shadows fade out over the last part of their distance, instead of ending in a line.
constexpr float kFadingShare = 0.1f;
// A surface compares itself with texels up to about this far (in texels) from the point, whose depths differ from its
// own by as much again times its slope: the casters' biases are scaled by these, so that their defaults keep clear of
// that.
constexpr float kHardFootprint = 2.5f, kSoftFootprint = 6;
// Past this slope (about 84 degrees from facing the light) casters move no farther: such a surface takes little of the
// light, and moving it without end would let light through thin casters seen edge-on.
constexpr float kMaxCasterSlope = 10;

DrawList& CasterList() {
  static DrawList list;
  return list;
}

const ShaderReplacement& CasterShader() {
  static const ShaderReplacement replacement = {BuiltinShader(kShadowCasterShader), {}};
  return replacement;
}

// From the cascade's clip space to its tile's texture coordinates and a depth from 0 to 1.
Matrix4x4 TileMatrix(int index, int across) {
  const float share = 1.0f / static_cast<float>(across);
  const Vector2 tile = {static_cast<float>(index % across), static_cast<float>(index / across)};
  return Matrix4x4::Translate({(tile.x + 0.5f) * share, (tile.y + 0.5f) * share, 0.5f}) *
         Matrix4x4::Scale({share / 2, share / 2, 0.5f});
}

float FootprintOf(const Light& light) { return light.shadows == LightShadows::Soft ? kSoftFootprint : kHardFootprint; }

Vector4 ParamsOf(const Light& light) {
  return {std::clamp(light.shadowStrength, 0.0f, 1.0f), 0, 0, light.shadows == LightShadows::Soft ? 1.0f : 0.0f};
}

// The biases in the world units of the cascade's texels.
Vector4 CasterBiasOf(const Light& light, float texelSize) {
  const float scale = FootprintOf(light) * texelSize;
  return {std::max(light.shadowBias, 0.0f) * scale, std::max(light.shadowNormalBias, 0.0f) * scale, kMaxCasterSlope, 0};
}

}  // namespace

const Ref<RenderTexture>& ShadowMaps::atlas() {
  static Ref<RenderTexture> atlas;
  return SharedAsset(atlas, "Shadow maps",
                     [] { return New<RenderTexture>(kAtlasSize, kAtlasSize, 0, RenderTextureFormat::Depth); });
}

ShadowMaps::~ShadowMaps() {
  if (drawn_) current_ = outer_;
}

void ShadowMaps::Draw(const Camera& camera) {
  const Light* const light = Light::StrongestCastingShadows();
  const int casterMask = light ? light->cullingMask & camera.cullingMask : 0;
  if (!light || casterMask == 0 || drawn_ || !atlas()->Create()) return;

  const int count = ShadowCascades::CountFor(QualitySettings::shadowCascades);
  const int across = count == 1 ? 1 : 2;
  const float distance = std::min(camera.farClipPlane, QualitySettings::shadowDistance);
  const CascadeView view = {camera.cameraToWorldMatrix(), camera.projectionMatrix(), camera.nearClipPlane, distance};
  std::array<ShadowCascade, ShadowCascades::kMax> cascades;
  if (!ShadowCascades::Fit(view, light->transform().rotation(), QualitySettings::shadowProjection, count,
                           kAtlasSize / across, std::max(kMinCasterReach, distance), cascades)) {
    return;
  }

  const PipelineGuard guard;
  values_.splits.fill(distance);
  for (int i = 0; i < count; ++i) {
    casterBias_ = CasterBiasOf(*light, cascades[i].texelSize);
    DrawCascade(camera, cascades[i], i, across, casterMask);
    values_.worldToShadow[i] = TileMatrix(i, across) * cascades[i].projection * cascades[i].worldToLight;
    values_.splits[i] = i + 1 < count ? cascades[i].farDepth : distance;
    values_.texels[i] = cascades[i].texelSize;
  }
  values_.params = ParamsOf(*light);
  const float fadeLength = std::max(distance * kFadingShare, 1e-3f);
  values_.atlas = {static_cast<float>(across), static_cast<float>(kAtlasSize), distance - fadeLength, 1 / fadeLength};
  values_.lightId = light->GetInstanceID();
  outer_ = std::exchange(current_, &values_);
  drawn_ = true;
}

void ShadowMaps::DrawCascade(const Camera& camera, const ShadowCascade& cascade, int index, int across,
                             int casterMask) {
  const int size = kAtlasSize / across;
  Pipeline::scope().surface = {atlas(), Viewport{(index % across) * size, (index / across) * size, size, size}};
  Pipeline::Clear(true, false, {});
  DrawList& casters = CasterList();
  casters.CollectShadowCasters(camera, {cascade.worldToLight, cascade.projection}, casterMask, CasterShader());
  casters.DrawOpaque();
}

}  // namespace kelt
