#include "platform/gfx/lighting/shadow_cascades.h"

#include <algorithm>
#include <cmath>

namespace kelt {
namespace {

// How much of each split is logarithmic rather than even.
constexpr float kLogarithmicShare = 0.75f;

using Corners = std::array<Vector3, 8>;

// The four edges of the view in camera space, each from the near plane to the far one.
struct ViewEdges {
  std::array<Vector3, 4> nearPoints, farPoints;
};

bool IsFinite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool FindEdges(const Matrix4x4& projection, ViewEdges& edges) {
  const Matrix4x4 unproject = projection.inverse();
  const float signs[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
  for (int i = 0; i < 4; ++i) {
    edges.nearPoints[i] = unproject.MultiplyPoint({signs[i][0], signs[i][1], -1});
    edges.farPoints[i] = unproject.MultiplyPoint({signs[i][0], signs[i][1], 1});
    const bool usable =
        IsFinite(edges.nearPoints[i]) && IsFinite(edges.farPoints[i]) && edges.farPoints[i].z < edges.nearPoints[i].z;
    if (!usable) return false;
  }
  return true;
}

// Where an edge reaches a depth in front of the camera.
Vector3 AtDepth(Vector3 from, Vector3 to, float depth) {
  return from + (to - from) * ((depth + from.z) / (from.z - to.z));
}

Corners SliceCorners(const ViewEdges& edges, float nearDepth, float farDepth) {
  Corners corners;
  for (int i = 0; i < 4; ++i) {
    corners[i] = AtDepth(edges.nearPoints[i], edges.farPoints[i], nearDepth);
    corners[i + 4] = AtDepth(edges.nearPoints[i], edges.farPoints[i], farDepth);
  }
  return corners;
}

// The light's axes, with the origin at the world's, so that a grid of texels in them stays put in the world.
Matrix4x4 LightAxes(const Quaternion& rotation) {
  return Matrix4x4::Scale({1, 1, -1}) * Matrix4x4::TRS({}, Quaternion::Inverse(rotation), Vector3::One());
}

// An eye above `centre` (in the light's axes) that sees `depth` units down from `top`.
void Place(ShadowCascade& cascade, const Matrix4x4& axes, Vector2 centre, float top, Vector2 half, float depth) {
  cascade.worldToLight = Matrix4x4::Translate({-centre.x, -centre.y, -top}) * axes;
  cascade.projection = Matrix4x4::Ortho(-half.x, half.x, -half.y, half.y, 0, depth);
}

void FitClosely(const Corners& world, const Matrix4x4& axes, int texels, float reach, ShadowCascade& cascade) {
  Vector3 low = axes.MultiplyPoint3x4(world[0]), high = low;
  for (const Vector3& corner : world) {
    const Vector3 p = axes.MultiplyPoint3x4(corner);
    low = Vector3::Min(low, p);
    high = Vector3::Max(high, p);
  }
  const Vector2 half = {(high.x - low.x) / 2, (high.y - low.y) / 2};
  Place(cascade, axes, {(low.x + high.x) / 2, (low.y + high.y) / 2}, high.z + reach, half, high.z + reach - low.z);
  cascade.texelSize = 2 * std::max(half.x, half.y) / static_cast<float>(texels);
}

// The sphere is found in camera space, so that turning the camera changes neither its size nor its place on the view
// axis; the eye then moves by whole texels only.
void FitStably(const Corners& local, const Matrix4x4& cameraToWorld, const Matrix4x4& axes, int texels, float reach,
               ShadowCascade& cascade) {
  const Vector3 nearCentre = (local[0] + local[1] + local[2] + local[3]) / 4;
  const Vector3 farCentre = (local[4] + local[5] + local[6] + local[7]) / 4;
  // On a symmetric view, this point is as far from the near corners as from the far ones.
  const float nearSpread = (local[0] - nearCentre).sqrMagnitude(), farSpread = (local[4] - farCentre).sqrMagnitude();
  const float length = (farCentre - nearCentre).sqrMagnitude();
  const float along = length > 0 ? std::clamp((farSpread - nearSpread + length) / (2 * length), 0.0f, 1.0f) : 0;
  const Vector3 centre = nearCentre + (farCentre - nearCentre) * along;
  float radius = 0;
  for (const Vector3& corner : local) radius = std::max(radius, (corner - centre).magnitude());

  const float texel = 2 * radius / static_cast<float>(texels);
  const Vector3 seen = axes.MultiplyPoint3x4(cameraToWorld.MultiplyPoint3x4(centre));
  const Vector2 snapped = {std::floor(seen.x / texel) * texel, std::floor(seen.y / texel) * texel};
  Place(cascade, axes, snapped, seen.z + radius + reach, {radius, radius}, 2 * radius + reach);
  cascade.texelSize = texel;
}

}  // namespace

int ShadowCascades::CountFor(int setting) { return std::clamp(setting, 1, kMax); }

std::array<float, ShadowCascades::kMax> ShadowCascades::SplitDepths(float nearClip, float farClip, int count) {
  std::array<float, kMax> depths;
  depths.fill(farClip);
  const float nearest = std::max(nearClip, 1e-3f);
  for (int i = 1; i < count; ++i) {
    const float share = static_cast<float>(i) / static_cast<float>(count);
    const float logarithmic = nearest * std::pow(farClip / nearest, share);
    const float even = nearClip + (farClip - nearClip) * share;
    depths[i - 1] = kLogarithmicShare * logarithmic + (1 - kLogarithmicShare) * even;
  }
  return depths;
}

bool ShadowCascades::Fit(const CascadeView& view, const Quaternion& lightRotation, ShadowProjection fitting, int count,
                         int texels, float casterReach, std::array<ShadowCascade, kMax>& cascades) {
  ViewEdges edges;
  if (view.shadowFar <= view.nearClip || !FindEdges(view.projection, edges)) return false;
  const Matrix4x4 axes = LightAxes(lightRotation);
  const std::array<float, kMax> splits = SplitDepths(view.nearClip, view.shadowFar, count);
  float nearDepth = view.nearClip;
  for (int i = 0; i < count; ++i) {
    const Corners local = SliceCorners(edges, nearDepth, splits[i]);
    if (fitting == ShadowProjection::StableFit) {
      FitStably(local, view.cameraToWorld, axes, texels, casterReach, cascades[i]);
    } else {
      Corners world;
      std::ranges::transform(local, world.begin(), [&](Vector3 p) { return view.cameraToWorld.MultiplyPoint3x4(p); });
      FitClosely(world, axes, texels, casterReach, cascades[i]);
    }
    cascades[i].farDepth = splits[i];
    nearDepth = splits[i];
  }
  return true;
}

}  // namespace kelt
