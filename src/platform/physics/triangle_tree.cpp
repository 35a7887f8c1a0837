#include "platform/physics/triangle_tree.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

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

}  // namespace

TriangleTree::TriangleTree(std::span<const Vector3> vertices, std::span<const uint32_t> indices)
    : vertices_(vertices.begin(), vertices.end()) {
  const auto usable = [&](uint32_t index) { return index < vertices.size() && IsInRange(vertices[index]); };
  for (size_t i = 0; i + 3 <= indices.size(); i += 3) {
    const auto corners = indices.subspan(i, 3);
    if (std::ranges::all_of(corners, usable)) indices_.insert(indices_.end(), corners.begin(), corners.end());
  }
  if (indices_.empty()) return;

  Vector3 min = vertices_[indices_.front()], max = min;
  for (const int index : indices_) {
    min = Vector3::Min(min, vertices_[index]);
    max = Vector3::Max(max, vertices_[index]);
  }
  bounds_ = Bounds::FromMinMax(min, max);

  const int count = static_cast<int>(indices_.size() / 3);
  triangles_ = std::make_unique<btTriangleIndexVertexArray>(
      count, indices_.data(), 3 * sizeof(int), static_cast<int>(vertices_.size()), &vertices_[0].x, sizeof(Vector3));
  triangles_->setPremadeAabb(ToBullet(min), ToBullet(max));
  shape_ = std::make_unique<btBvhTriangleMeshShape>(triangles_.get(), count < kMaxCompactTriangles);
}

TriangleTree::~TriangleTree() = default;

std::optional<TriangleTree::Hit> TriangleTree::Intersect(const Ray& ray, float maxDistance) const {
  if (!shape_) return std::nullopt;
  // The tree wants a finite segment, and one of some length even where the mesh is flat.
  const Vector3 margin = Vector3::One() * (bounds_.size.magnitude() * 0.01f);
  const std::optional<RaySpan> span =
      RaySpan::Through(bounds_.min() - margin, bounds_.max() + margin, ray, maxDistance);
  if (!span) return std::nullopt;
  const Vector3 from = ray.GetPoint(std::max(span->enter, 0.0f)), to = ray.GetPoint(span->leave);
  if (!IsInRange(from) || !IsInRange(to) || from == to) return std::nullopt;

  NearestTriangle nearest(ray, maxDistance);
  shape_->performRaycast(&nearest, ToBullet(from), ToBullet(to));
  return nearest.hit();
}

}  // namespace kelt
