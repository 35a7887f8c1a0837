#include "platform/gfx/cameras/shadow_maps.h"

#include <algorithm>
#include <limits>

#include "platform/gfx/cameras/camera.h"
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

// The maps that the cameras of the frame being drawn share.
struct FrameMaps {
  bool drawing = false;
  bool drawn = false;
  MapsKey key;
  ShadowMaps::Values values;
};

FrameMaps& frameMaps() {
  static FrameMaps maps;
  return maps;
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
Vector4 ParamsOf(const Light& light, float fittedNear) {
  return {std::clamp(light.shadowStrength, 0.0f, 1.0f), fittedNear, 0,
          light.shadows == LightShadows::Soft ? 1.0f : 0.0f};
}

// The biases in the world units of the cascade's texels.
Vector4 CasterBiasOf(const Light& light, float texelSize) {
  const float scale = FootprintOf(light) * texelSize;
  return {std::max(light.shadowBias, 0.0f) * scale, std::max(light.shadowNormalBias, 0.0f) * scale, kMaxCasterSlope, 0};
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

// Whether the camera sees a renderer that takes this light's shadows.
bool SeesReceivers(const Camera& camera, const Light& light) {
  static std::vector<Drawable*> found;
  DrawableIndex::instance().FindVisible(camera.frustumPlanes(), camera.cullingMask & light.cullingMask, found);
  return std::ranges::any_of(found, [&](Drawable* drawable) {
    const auto* const renderer = dynamic_cast<const Renderer*>(drawable);
    return renderer && renderer->receiveShadows && Light::StrongestFor(renderer->owner().layer()) == &light;
  });
}

// The main camera's view, which is the one that players look at, when it has something to shadow; else the view of
// the camera that asks first.
const Camera& FittedCamera(const Camera& asking, const Light& light) {
  const Ref<Camera> main = Camera::main();
  return main && main.get() != &asking && SeesReceivers(*main, light) ? *main : asking;
}

}  // namespace

ShadowMaps::Frame::Frame() {
  frameMaps().drawing = true;
  frameMaps().drawn = false;
}

ShadowMaps::Frame::~Frame() {
  frameMaps().drawing = false;
  frameMaps().drawn = false;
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
  if (!light || (light->cullingMask & camera.cullingMask) == 0 || used_ || !atlas()->Create()) return;

  FrameMaps& frame = frameMaps();
  if (!frame.drawing) {
    if (DrawMaps(camera, *light, values_)) Use(values_);
    return;
  }
  const MapsKey key = KeyOf(*light);
  if (!frame.drawn || frame.key != key) {
    // A camera with nothing to shadow, such as one of the UI's, leaves the maps to the cameras that need them.
    if (!SeesReceivers(camera, *light)) return;
    frame.key = key;
    frame.drawn = DrawMaps(FittedCamera(camera, *light), *light, frame.values);
    if (!frame.drawn) return;
  }
  frame.values.params = ParamsOf(*light, frame.values.fittedNear);
  Use(frame.values);
}

void ShadowMaps::Use(const Values& values) {
  outer_ = std::exchange(current_, &values);
  used_ = true;
}

bool ShadowMaps::DrawMaps(const Camera& camera, const Light& light, Values& values) {
  const int casterMask = light.cullingMask & camera.cullingMask;
  if (casterMask == 0) return false;
  const int count = ShadowCascades::CountFor(QualitySettings::shadowCascades);
  const int across = count == 1 ? 1 : 2;
  const float distance = std::min(camera.farClipPlane, QualitySettings::shadowDistance);
  const CascadeView view = {camera.cameraToWorldMatrix(), camera.projectionMatrix(), camera.nearClipPlane, distance};
  std::array<ShadowCascade, ShadowCascades::kMax> cascades;
  if (!ShadowCascades::Fit(view, light.transform().rotation(), QualitySettings::shadowProjection, count,
                           kAtlasSize / across, std::max(kMinCasterReach, distance), cascades)) {
    return false;
  }

  const PipelineGuard guard;
  // Once for all cascades, so that what poses itself for drawing, such as a skinned mesh, does so once.
  CasterList().CollectShadowCasters(camera, Enclosing(cascades, count), casterMask, CasterShader());
  values.splits.fill(distance);
  for (int i = 0; i < count; ++i) {
    casterBias_ = CasterBiasOf(light, cascades[i].texelSize);
    DrawCascade(cascades[i], i, across);
    values.worldToShadow[i] = TileMatrix(i, across) * cascades[i].projection * cascades[i].worldToLight;
    values.splits[i] = i + 1 < count ? cascades[i].farDepth : distance;
    values.texels[i] = cascades[i].texelSize;
  }
  values.fittedView = camera.worldToCameraMatrix();
  values.fittedNear = camera.nearClipPlane;
  values.params = ParamsOf(light, values.fittedNear);
  const float fadeLength = std::max(distance * kFadingShare, 1e-3f);
  values.atlas = {static_cast<float>(across), static_cast<float>(kAtlasSize), distance - fadeLength, 1 / fadeLength};
  values.lightId = light.GetInstanceID();
  return true;
}

void ShadowMaps::DrawCascade(const ShadowCascade& cascade, int index, int across) {
  const int size = kAtlasSize / across;
  Pipeline::scope().surface = {atlas(), Viewport{(index % across) * size, (index / across) * size, size, size}};
  Pipeline::Clear(true, false, {});
  CasterList().DrawOpaqueWithin(ViewOf(cascade));
}

}  // namespace kelt
