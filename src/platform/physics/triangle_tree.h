#pragma once

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/base/math/geometry.h"

class btBvhTriangleMeshShape;
class btTriangleIndexVertexArray;

namespace kelt {

/// A copy of a mesh's triangles, arranged for rays. A triangle faces the side from which its corners run clockwise.
class TriangleTree {
 public:
  struct Hit {
    /// In lengths of the ray's direction.
    float distance;
    /// Of any length.
    Vector3 normal;
  };

  /// Three indices make a triangle. One with a corner that is missing or not finite is left out.
  TriangleTree(std::span<const Vector3> vertices, std::span<const uint32_t> indices);
  ~TriangleTree();

  const Bounds& bounds() const { return bounds_; }
  /// The nearest triangle that faces the ray.
  std::optional<Hit> Intersect(const Ray& ray, float maxDistance) const;

 private:
  std::vector<Vector3> vertices_;
  std::vector<int> indices_;
  Bounds bounds_;
  std::unique_ptr<btTriangleIndexVertexArray> triangles_;
  std::unique_ptr<btBvhTriangleMeshShape> shape_;
};

}  // namespace kelt
