/*
 * Tests whether one view's shadow volume holds everything that another view sees of a box. The
 * constructor turns a camera and a depth into six planes and eight world-space corners, and sets
 * `valid_` only when all of it worked out. `Covers` then needs only those: it clips the box's
 * faces by the other volume's planes and puts the corners that remain to `Contains`.
 */
#include "platform/gfx/cameras/shadow_reach.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/gfx/cameras/camera.h"

namespace kelt {
namespace {

bool IsFinite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// A face of a box, clipped by a plane at a time; at most one corner more for each plane.
using Polygon = std::vector<Vector3>;

// Walks the edges of the polygon, keeping corners at distance 0 or more and adding a point where
// an edge crosses the plane. Distances 3 and -1 put that point 3 / (3 + 1) = 0.75 of the way
// along. The signs differ there, so the divisor cannot be 0.
void ClipBy(const Plane& plane, Polygon& polygon, Polygon& scratch) {
  scratch.clear();
  for (size_t i = 0; i < polygon.size(); ++i) {
    const Vector3 from = polygon[i], to = polygon[(i + 1) % polygon.size()];
    const float a = plane.GetDistanceToPoint(from), b = plane.GetDistanceToPoint(to);
    if (a >= 0) scratch.push_back(from);
    if ((a < 0) != (b < 0)) scratch.push_back(from + (to - from) * (a / (a - b)));
  }
  polygon.swap(scratch);
}

std::array<std::array<Vector3, 4>, 6> FacesOf(const Bounds& box) {
  const Vector3 l = box.min(), h = box.max();
  const auto at = [&](int x, int y, int z) { return Vector3{x ? h.x : l.x, y ? h.y : l.y, z ? h.z : l.z}; };
  // Each face lists its corners in order around its rim, because `ClipBy` takes neighbours in the
  // list as edges.
  return {{{at(0, 0, 0), at(0, 1, 0), at(0, 1, 1), at(0, 0, 1)},
           {at(1, 0, 0), at(1, 0, 1), at(1, 1, 1), at(1, 1, 0)},
           {at(0, 0, 0), at(0, 0, 1), at(1, 0, 1), at(1, 0, 0)},
           {at(0, 1, 0), at(1, 1, 0), at(1, 1, 1), at(0, 1, 1)},
           {at(0, 0, 0), at(1, 0, 0), at(1, 1, 0), at(0, 1, 0)},
           {at(0, 0, 1), at(0, 1, 1), at(1, 1, 1), at(1, 0, 1)}}};
}

}  // namespace

ShadowReach::ShadowReach(const Camera& camera, float depth) {
  const Matrix4x4 view = camera.worldToCameraMatrix(), projection = camera.projectionMatrix();
  const Matrix4x4 toWorld = view.inverse(), unproject = projection.inverse();
  const float signs[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
  // The view looks down its -z.
  for (int i = 0; i < 4; ++i) {
    const Vector3 from = unproject.MultiplyPoint({signs[i][0], signs[i][1], -1});
    const Vector3 to = unproject.MultiplyPoint({signs[i][0], signs[i][1], 1});
    // Leaving here keeps `valid_` false, so `Covers` answers false. The last test also keeps the
    // divisor below above 0.
    if (!IsFinite(from) || !IsFinite(to) || !(to.z < from.z)) return;
    corners_[i] = toWorld.MultiplyPoint3x4(from);
    // With the near plane at 1, the far one at 101 and a depth of 51, the factor is (51 - 1) / (-1
    // + 101) = 0.5, which gives z = -51.
    corners_[i + 4] = toWorld.MultiplyPoint3x4(from + (to - from) * ((depth + from.z) / (from.z - to.z)));
  }
  planes_ = CalculateFrustumPlanes(projection * view);
  const Vector3 forward = toWorld.MultiplyVector({0, 0, -1}).normalized();
  // Faces back towards the camera, so that points nearer than `depth` have a positive distance.
  planes_[5] = Plane::Through(toWorld.MultiplyPoint3x4({0, 0, -depth}), -forward);
  tolerance_ = 1e-4f * std::max(depth, 1.0f);
  valid_ = std::ranges::all_of(corners_, IsFinite);
}

bool ShadowReach::Contains(Vector3 point) const {
  return std::ranges::all_of(planes_,
                             [&](const Plane& plane) { return plane.GetDistanceToPoint(point) >= -tolerance_; });
}

// The part of the box that `seen` holds is a convex solid, held wholly when its corners are: the corners of the box's
// faces clipped by `seen`, and those of `seen` inside the box.
bool ShadowReach::Covers(const ShadowReach& seen, const Bounds& box) const {
  if (!valid_ || !seen.valid_) return false;
  const Vector3 low = box.min(), high = box.max();
  std::array<Vector3, 8> boxCorners;
  for (int i = 0; i < 8; ++i) boxCorners[i] = {i & 1 ? high.x : low.x, i & 2 ? high.y : low.y, i & 4 ? high.z : low.z};
  if (std::ranges::all_of(boxCorners, [&](Vector3 p) { return Contains(p); })) return true;

  static Polygon polygon, scratch;
  for (const auto& face : FacesOf(box)) {
    polygon.assign(face.begin(), face.end());
    for (const Plane& plane : seen.planes_) {
      ClipBy(plane, polygon, scratch);
      // A face wholly outside `seen` has no corners left, and so passes the test below.
      if (polygon.empty()) break;
    }
    if (!std::ranges::all_of(polygon, [&](Vector3 p) { return Contains(p); })) return false;
  }
  // Needed when `seen` ends inside the box: if it lies there entirely, every face is clipped away
  // and only its own corners can decide.
  return std::ranges::all_of(seen.corners_, [&](Vector3 p) { return !box.Contains(p) || Contains(p); });
}

}  // namespace kelt
