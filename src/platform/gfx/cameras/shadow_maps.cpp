#include "platform/gfx/cameras/shadow_maps.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "platform/gfx/cameras/camera.h"
#include "platform/gfx/cameras/shadow_reach.h"
#include "platform/gfx/lighting/light.h"
#include "platform/gfx/lighting/quality_settings.h"
#include "platform/gfx/renderers/drawable_index.h"
#include "platform/gfx/renderers/renderer.h"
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

// Texels across the maps of a view beside the main one, for each of its pixels across, and the fewest.
constexpr float kMapTexelsPerPixel = 1.6f;
constexpr int kMinMapSize = 512;

// How much the box around all cascades is widened, so that rounding never culls what one of them sees.
constexpr float kEnclosingMargin = 1e-3f;

// What the maps of a frame were drawn for. A change within the frame draws them again.
struct MapsKey {
  int light = 0;
  Quaternion rotation;
  int lightMask = 0;
  int cascades = 0;
  float distance = 0;
  ShadowProjection projection = ShadowProjection::StableFit;

  bool operator==(const MapsKey&) const = default;
};

// Maps fitted to one view, and where they serve.
struct Fit {
  ShadowMaps::Values values;
  ShadowReach reach;
  int casterMask = 0;
  // The fitted view's, to know it again without looking at what it sees.
  Matrix4x4 projection;
  float shadowFar = 0;
};

// The maps that the cameras of the frame being drawn share. Those of a fit that a change of the light or the settings
// drops keep their texture, which the next fit draws into.
struct FrameMaps {
  bool drawing = false;
  MapsKey key;
  int fits = 0;
  std::array<Fit, ShadowMaps::kMaxFits> fit;
};

FrameMaps& frameMaps() {
  static FrameMaps maps;
  return maps;
}

void EndFrame(FrameMaps& frame) {
  frame.fits = 0;
  for (size_t i = 1; i < frame.fit.size(); ++i) {
    RenderTexture::ReleaseTemporary(frame.fit[i].values.map);
    frame.fit[i].values.map = nullptr;
  }
}

DrawList& CasterList() {
  static DrawList list;
  return list;
}

const ShaderReplacement& CasterShader() {
  static const ShaderReplacement replacement = {BuiltinShader(kShadowCasterShader), {}};
  return replacement;
}

MapsKey KeyOf(const Light& light) {
  return {light.GetInstanceID(),
          light.transform().rotation(),
          light.cullingMask,
          ShadowCascades::CountFor(QualitySettings::shadowCascades),
          QualitySettings::shadowDistance,
          QualitySettings::shadowProjection};
}

// From the cascade's clip space to its tile's texture coordinates and a depth from 0 to 1.
Matrix4x4 TileMatrix(int index, int across) {
  const float share = 1.0f / static_cast<float>(across);
  const Vector2 tile = {static_cast<float>(index % across), static_cast<float>(index / across)};
  return Matrix4x4::Translate({(tile.x + 0.5f) * share, (tile.y + 0.5f) * share, 0.5f}) *
         Matrix4x4::Scale({share / 2, share / 2, 0.5f});
}

float FootprintOf(const Light& light) { return light.shadows == LightShadows::Soft ? kSoftFootprint : kHardFootprint; }

// The near plane goes with them because the cascade blend measures the first cascade from it, in whichever camera
// draws.
Vector4 ParamsOf(const Light& light, float fittedNear, int cascades) {
  return {std::clamp(light.shadowStrength, 0.0f, 1.0f), fittedNear, static_cast<float>(cascades),
          light.shadows == LightShadows::Soft ? 1.0f : 0.0f};
}

// The biases in the world units of the cascade's texels.
Vector4 CasterBiasOf(const Light& light, float texelSize) {
  const float scale = FootprintOf(light) * texelSize;
  return {std::max(light.shadowBias, 0.0f) * scale, std::max(light.shadowNormalBias, 0.0f) * scale, kMaxCasterSlope, 0};
}

// Sides of casters that face away from the light move as if their slope were 1 at most; receivers are compared with
// their own plane no farther toward the light than that.
float FarSideOf(const Light& light) {
  return (std::max(light.shadowBias, 0.0f) + std::max(light.shadowNormalBias, 0.0f)) * FootprintOf(light);
}

View ViewOf(const ShadowCascade& cascade) { return {cascade.worldToLight, cascade.projection}; }

// One orthographic view that holds every cascade. They all look along the light, so a box in the first one's space
// does, and the casters are looked for once in it instead of once for each cascade.
View Enclosing(const std::array<ShadowCascade, ShadowCascades::kMax>& cascades, int count) {
  if (count == 1) return ViewOf(cascades[0]);
  const Matrix4x4& axes = cascades[0].worldToLight;
  Vector3 low = Vector3::One() * std::numeric_limits<float>::max(), high = -low;
  for (int i = 0; i < count; ++i) {
    const Matrix4x4 toAxes = axes * (cascades[i].projection * cascades[i].worldToLight).inverse();
    for (const float x : {-1.0f, 1.0f}) {
      for (const float y : {-1.0f, 1.0f}) {
        for (const float z : {-1.0f, 1.0f}) {
          const Vector3 corner = toAxes.MultiplyPoint({x, y, z});
          low = Vector3::Min(low, corner);
          high = Vector3::Max(high, corner);
        }
      }
    }
  }
  const Vector3 margin = (high - low) * kEnclosingMargin;
  low -= margin;
  high += margin;
  // The eye looks down -z, so the nearest depth is the highest z.
  return {axes, Matrix4x4::Ortho(low.x, high.x, low.y, high.y, -high.z, -low.z)};
}

// Shadows end at the nearer of the view's far plane and the shadow distance, and fade out over the last part.
float ShadowFarOf(const Camera& camera) { return std::min(camera.farClipPlane, QualitySettings::shadowDistance); }
float FadeLengthOf(float shadowFar) { return std::max(shadowFar * kFadingShare, 1e-3f); }
ShadowReach ReachOf(const Camera& camera) {
  const float far = ShadowFarOf(camera);
  return {camera, far - FadeLengthOf(far)};
}

int CasterMaskOf(const Camera& camera, const Light& light) { return light.cullingMask & camera.cullingMask; }

// Maps of a view beside the main one have as many texels for each of its pixels as the atlas has for a screen of
// 1280 pixels across, so that a small mirror or portrait does not hold a target as large as the screen's.
int MapSizeFor(const Camera& camera) {
  const float pixels = static_cast<float>(std::max({camera.pixelWidth(), camera.pixelHeight(), 1}));
  const auto wanted = static_cast<unsigned>(std::ceil(pixels * kMapTexelsPerPixel));
  return std::clamp(static_cast<int>(std::bit_ceil(wanted)), kMinMapSize, ShadowMaps::kAtlasSize);
}

// The boxes of the renderers in the camera's view that take this light's shadows.
void FindReceivers(const Camera& camera, const Light& light, std::vector<Bounds>& receivers) {
  static std::vector<Drawable*> found;
  receivers.clear();
  DrawableIndex::instance().FindVisible(camera.frustumPlanes(), CasterMaskOf(camera, light), found);
  for (Drawable* const drawable : found) {
    auto* const renderer = dynamic_cast<Renderer*>(drawable);
    if (renderer && renderer->receiveShadows && Light::StrongestFor(renderer->owner().layer()) == &light) {
      receivers.push_back(renderer->bounds());
    }
  }
}

bool Serves(const Fit& fit, const Camera& camera, const Light& light, const std::vector<Bounds>& receivers) {
  if ((CasterMaskOf(camera, light) & ~fit.casterMask) != 0) return false;
  const bool fitted = fit.values.fittedView == camera.worldToCameraMatrix() &&
                      fit.projection == camera.projectionMatrix() && fit.shadowFar == ShadowFarOf(camera);
  if (fitted) return true;
  const ShadowReach seen = ReachOf(camera);
  return std::ranges::all_of(receivers, [&](const Bounds& box) { return fit.reach.Covers(seen, box); });
}

// The first fit that holds all that the camera shows shadows on.
Fit* Serving(FrameMaps& frame, const Camera& camera, const Light& light, const std::vector<Bounds>& receivers) {
  for (int i = 0; i < frame.fits; ++i) {
    if (Serves(frame.fit[i], camera, light, receivers)) return &frame.fit[i];
  }
  return nullptr;
}

// The main camera's view, which is the one that players look at, when it has something to shadow; else the view of
// the camera that asks first.
const Camera& FittedCamera(const Camera& asking, const Light& light) {
  static std::vector<Bounds> receivers;
  const Ref<Camera> main = Camera::main();
  if (!main || main.get() == &asking) return asking;
  FindReceivers(*main, light, receivers);
  return receivers.empty() ? asking : *main;
}

}  // namespace

ShadowMaps::Frame::Frame() {
  frameMaps().drawing = true;
  frameMaps().fits = 0;
}

ShadowMaps::Frame::~Frame() {
  frameMaps().drawing = false;
  EndFrame(frameMaps());
}

const Ref<RenderTexture>& ShadowMaps::atlas() {
  static Ref<RenderTexture> atlas;
  return SharedAsset(atlas, "Shadow maps",
                     [] { return New<RenderTexture>(kAtlasSize, kAtlasSize, 0, RenderTextureFormat::Depth); });
}

ShadowMaps::~ShadowMaps() {
  if (used_) current_ = outer_;
}

void ShadowMaps::Draw(const Camera& camera) {
  const Light* const light = Light::StrongestCastingShadows();
  if (!light || CasterMaskOf(camera, *light) == 0 || used_ || !atlas()->Create()) return;

  FrameMaps& frame = frameMaps();
  if (!frame.drawing) {
    if (DrawMaps(camera, *light, atlas(), values_)) Use(values_);
    return;
  }
  const MapsKey key = KeyOf(*light);
  if (frame.key != key) {
    frame.key = key;
    frame.fits = 0;
  }
  // A camera with nothing to shadow, such as one of the UI's, leaves the maps to the cameras that need them.
  static std::vector<Bounds> receivers;
  FindReceivers(camera, *light, receivers);
  if (receivers.empty()) return;
  if (frame.fits == 0) AddFit(FittedCamera(camera, *light), *light);
  Fit* fit = Serving(frame, camera, *light, receivers);
  if (!fit && frame.fits < kMaxFits && AddFit(camera, *light)) fit = &frame.fit[frame.fits - 1];
  // Past the last fit, the first maps serve where they reach, and elsewhere the camera's view is lit.
  if (!fit && frame.fits > 0) fit = &frame.fit[0];
  if (!fit) return;
  fit->values.params =
      ParamsOf(*light, fit->values.fittedNear, ShadowCascades::CountFor(QualitySettings::shadowCascades));
  Use(fit->values);
}

bool ShadowMaps::AddFit(const Camera& camera, const Light& light) {
  FrameMaps& frame = frameMaps();
  Fit& fit = frame.fit[frame.fits];
  if (frame.fits == 0) {
    fit.values.map = atlas();
  } else if (const int size = MapSizeFor(camera); !fit.values.map || fit.values.map->width() != size) {
    RenderTexture::ReleaseTemporary(fit.values.map);
    fit.values.map = RenderTexture::GetTemporary(size, size, 0, RenderTextureFormat::Depth);
  }
  if (!fit.values.map->Create() || !DrawMaps(camera, light, fit.values.map, fit.values)) return false;
  fit.reach = ReachOf(camera);
  fit.casterMask = CasterMaskOf(camera, light);
  fit.projection = camera.projectionMatrix();
  fit.shadowFar = ShadowFarOf(camera);
  ++frame.fits;
  return true;
}

void ShadowMaps::Use(const Values& values) {
  outer_ = std::exchange(current_, &values);
  used_ = true;
}

bool ShadowMaps::DrawMaps(const Camera& camera, const Light& light, const Ref<RenderTexture>& map, Values& values) {
  const int casterMask = CasterMaskOf(camera, light);
  if (casterMask == 0) return false;
  const int count = ShadowCascades::CountFor(QualitySettings::shadowCascades);
  const int across = count == 1 ? 1 : 2, size = map->width();
  const float distance = ShadowFarOf(camera);
  const CascadeView view = {camera.cameraToWorldMatrix(), camera.projectionMatrix(), camera.nearClipPlane, distance};
  std::array<ShadowCascade, ShadowCascades::kMax> cascades;
  if (!ShadowCascades::Fit(view, light.transform().rotation(), QualitySettings::shadowProjection, count, size / across,
                           std::max(kMinCasterReach, distance), cascades)) {
    return false;
  }

  const PipelineGuard guard;
  // Once for all cascades, so that what poses itself for drawing, such as a skinned mesh, does so once.
  CasterList().CollectShadowCasters(camera, Enclosing(cascades, count), casterMask, CasterShader());
  values.splits.fill(distance);
  for (int i = 0; i < count; ++i) {
    casterBias_ = CasterBiasOf(light, cascades[i].texelSize);
    DrawCascade(cascades[i], map, i, across);
    values.worldToShadow[i] = TileMatrix(i, across) * cascades[i].projection * cascades[i].worldToLight;
    values.splits[i] = i + 1 < count ? cascades[i].farDepth : distance;
    values.texels[i] = cascades[i].texelSize;
  }
  values.fittedView = camera.worldToCameraMatrix();
  values.fittedNear = camera.nearClipPlane;
  values.params = ParamsOf(light, values.fittedNear, count);
  const float fadeLength = FadeLengthOf(distance);
  values.atlas = {static_cast<float>(across), static_cast<float>(size), distance - fadeLength, 1 / fadeLength};
  values.lightId = light.GetInstanceID();
  values.farSide = FarSideOf(light);
  values.map = map;
  return true;
}

void ShadowMaps::DrawCascade(const ShadowCascade& cascade, const Ref<RenderTexture>& map, int index, int across) {
  const int size = map->width() / across;
  Pipeline::scope().surface = {map, Viewport{(index % across) * size, (index / across) * size, size, size}};
  Pipeline::Clear(true, false, {});
  CasterList().DrawOpaqueWithin(ViewOf(cascade));
}

}  // namespace kelt
