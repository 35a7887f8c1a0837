#include "platform/physics/triangle_tree.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/physics/bullet_vector.h"
#include "platform/physics/ray_span.h"

namespace kelt {
namespace {

// The compact form of the tree has this many bits for a triangle's number.
constexpr int kMaxCompactTriangles = 1 << (31 - MAX_NUM_PARTS_IN_BITS);
// Triangles overlap by this share of their size, so that no ray slips between two.
constexpr double kEdgeOverlap = 1e-5;

// In double precision: the origin may be thousands of triangle sizes away.
struct Precise {
  double x, y, z;

  Precise(double x, double y, double z) : x(x), y(y), z(z) {}
  explicit Precise(Vector3 v) : Precise(v.x, v.y, v.z) {}

  Precise operator-(const Precise& v) const { return {x - v.x, y - v.y, z - v.z}; }
  double Dot(const Precise& v) const { return x * v.x + y * v.y + z * v.z; }
  Precise Cross(const Precise& v) const { return {y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x}; }
};

class NearestTriangle final : public btTriangleCallback {
 public:
  NearestTriangle(const Ray& ray, float maxDistance)
      : origin_(ray.origin), direction_(ray.direction), maxDistance_(maxDistance) {}

  const std::optional<TriangleTree::Hit>& hit() const { return hit_; }
  /// How far a nearer triangle may lie.
  float reach() const { return maxDistance_; }

 private:
  void processTriangle(btVector3* corners, int, int) override {
    const Vector3 a = FromBullet(corners[0]), b = FromBullet(corners[1]), c = FromBullet(corners[2]);
    const Precise ab = Precise(b) - Precise(a), ac = Precise(c) - Precise(a);
    const Precise across = direction_.Cross(ac);
    const double facing = ab.Dot(across);
    if (facing <= 0) return;

    const Precise fromCorner = origin_ - Precise(a);
    const Precise along = fromCorner.Cross(ab);
    const double u = fromCorner.Dot(across) / facing, v = direction_.Dot(along) / facing;
    if (u < -kEdgeOverlap || v < -kEdgeOverlap || u + v > 1 + kEdgeOverlap) return;

    const float distance = static_cast<float>(ac.Dot(along) / facing);
    if (!(distance >= 0 && distance <= maxDistance_)) return;
    maxDistance_ = distance;
    hit_ = {distance, Vector3::Cross(b - a, c - a)};
  }

  Precise origin_;
  Precise direction_;
  float maxDistance_;
  std::optional<TriangleTree::Hit> hit_;
};

// Cast through one tree, with a segment that is finite, and of some length even where the triangles are flat.
void CastThrough(btBvhTriangleMeshShape& shape, const Bounds& bounds, const Ray& ray, NearestTriangle& nearest) {
  const Vector3 margin = Vector3::One() * (bounds.size.magnitude() * 0.01f);
  const std::optional<RaySpan> span =
      RaySpan::Through(bounds.min() - margin, bounds.max() + margin, ray, nearest.reach());
  if (!span) return;
  const Vector3 from = ray.GetPoint(std::max(span->enter, 0.0f)), to = ray.GetPoint(span->leave);
  if (!IsInRange(from) || !IsInRange(to) || from == to) return;
  shape.performRaycast(&nearest, ToBullet(from), ToBullet(to));
}

Bounds BoundsOf(std::span<const Vector3> vertices, std::span<const int> indices) {
  Vector3 min = vertices[indices.front()], max = min;
  for (const int index : indices) {
    min = Vector3::Min(min, vertices[index]);
    max = Vector3::Max(max, vertices[index]);
  }
  return Bounds::FromMinMax(min, max);
}

}  // namespace

struct TriangleTree::Tile {
  std::vector<int> indices;
  Bounds bounds;
  std::unique_ptr<btTriangleIndexVertexArray> triangles;
  std::unique_ptr<btBvhTriangleMeshShape> shape;

  void Build(std::vector<Vector3>& vertices) {
    if (indices.empty()) return;
    bounds = BoundsOf(vertices, indices);
    const int count = static_cast<int>(indices.size() / 3);
    triangles = std::make_unique<btTriangleIndexVertexArray>(
        count, indices.data(), 3 * sizeof(int), static_cast<int>(vertices.size()), &vertices[0].x, sizeof(Vector3));
    triangles->setPremadeAabb(ToBullet(bounds.min()), ToBullet(bounds.max()));
    shape = std::make_unique<btBvhTriangleMeshShape>(triangles.get(), count < kMaxCompactTriangles);
  }
};

TriangleTree::TriangleTree(std::span<const Vector3> vertices, std::span<const uint32_t> indices)
    : vertices_(vertices.begin(), vertices.end()) {
  std::vector<int> usable;
  const auto inRange = [&](uint32_t index) { return index < vertices.size() && IsInRange(vertices[index]); };
  for (size_t i = 0; i + 3 <= indices.size(); i += 3) {
    const auto corners = indices.subspan(i, 3);
    if (std::ranges::all_of(corners, inRange)) usable.insert(usable.end(), corners.begin(), corners.end());
  }
  if (usable.empty()) return;
  bounds_ = BoundsOf(vertices_, usable);
  CutIntoTiles(usable);
}

TriangleTree::~TriangleTree() = default;

void TriangleTree::CutIntoTiles(std::span<const int> indices) {
  // A tile's tree of this many triangles stays in the caches of one core.
  constexpr double kTileTriangles = 512;
  constexpr int kMostSide = 64;
  // Triangles that span many tiles would be copied into each; a mesh of those stays whole.
  constexpr size_t kMostCopies = 4;
  const size_t triangles = indices.size() / 3;
  side_ = std::clamp(static_cast<int>(std::sqrt(triangles / kTileTriangles)), 1, kMostSide);
  const auto eachTileOf = [&](std::span<const int> corners, const auto& visit) {
    const Bounds box = BoundsOf(vertices_, corners);
    for (int row = CellOf(box.min().z, 2); row <= CellOf(box.max().z, 2); ++row) {
      for (int column = CellOf(box.min().x, 0); column <= CellOf(box.max().x, 0); ++column) visit(row * side_ + column);
    }
  };
  size_t copies = 0;
  for (size_t i = 0; i < indices.size(); i += 3) eachTileOf(indices.subspan(i, 3), [&](int) { ++copies; });
  if (copies > kMostCopies * triangles) side_ = 1;

  tiles_.resize(side_ * side_);
  for (size_t i = 0; i < indices.size(); i += 3) {
    const auto corners = indices.subspan(i, 3);
    eachTileOf(corners, [&](int tile) {
      tiles_[tile].indices.insert(tiles_[tile].indices.end(), corners.begin(), corners.end());
    });
  }
  for (Tile& tile : tiles_) tile.Build(vertices_);
}

int TriangleTree::CellOf(float coordinate, int axis) const {
  const float extent = bounds_.size[axis];
  if (!(extent > 0)) return 0;
  const float cell = std::floor((coordinate - bounds_.min()[axis]) / extent * side_);
  return static_cast<int>(std::clamp(cell, 0.0f, static_cast<float>(side_ - 1)));
}

std::optional<TriangleTree::Hit> TriangleTree::Intersect(const Ray& ray, float maxDistance) const {
  if (tiles_.empty()) return std::nullopt;
  NearestTriangle nearest(ray, maxDistance);
  if (side_ == 1) {
    if (tiles_[0].shape) CastThrough(*tiles_[0].shape, bounds_, ray, nearest);
    return nearest.hit();
  }
  // Only the tiles under the stretch of the ray that crosses the mesh's box can hold its hit.
  const std::optional<RaySpan> span = RaySpan::Through(bounds_.min(), bounds_.max(), ray, maxDistance);
  if (!span) return std::nullopt;
  const Vector3 from = ray.GetPoint(std::max(span->enter, 0.0f)), to = ray.GetPoint(std::min(span->leave, maxDistance));
  if (!IsInRange(from) || !IsInRange(to)) return std::nullopt;
  // Row by row, the columns under the part of the segment within that row. Rounding at the edge of a tile is
  // covered by a sliver of the next, since a triangle on the edge lies in both.
  const Vector3 along = to - from, slack = bounds_.size * (1e-3f / side_);
  const int firstRow = CellOf(std::min(from.z, to.z) - slack.z, 2),
            lastRow = CellOf(std::max(from.z, to.z) + slack.z, 2);
  for (int row = firstRow; row <= lastRow; ++row) {
    float enter = 0, leave = 1;
    if (firstRow != lastRow && along.z != 0) {
      // The outer rows reach past the box, as CellOf does.
      constexpr float kFar = std::numeric_limits<float>::infinity();
      const float cell = bounds_.size.z / side_, near = bounds_.min().z + row * cell;
      const float first = ((row == 0 ? -kFar : near) - from.z) / along.z;
      const float second = ((row == side_ - 1 ? kFar : near + cell) - from.z) / along.z;
      enter = std::max(0.0f, std::min(first, second));
      leave = std::min(1.0f, std::max(first, second));
    }
    const float x1 = from.x + along.x * enter, x2 = from.x + along.x * leave;
    const int lastColumn = CellOf(std::max(x1, x2) + slack.x, 0);
    for (int column = CellOf(std::min(x1, x2) - slack.x, 0); column <= lastColumn; ++column) {
      const Tile& tile = tiles_[row * side_ + column];
      if (tile.shape) CastThrough(*tile.shape, tile.bounds, ray, nearest);
    }
  }
  return nearest.hit();
}

}  // namespace kelt
