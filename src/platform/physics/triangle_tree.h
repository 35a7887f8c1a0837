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
/// A large mesh is cut into tiles across x and z, each with a tree of its own, so that a ray that falls on a ground
/// walks one small tree rather than the deep top of a large one.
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
  struct Tile;

  void CutIntoTiles(std::span<const int> indices);
  /// The column of x (axis 0) or the row of z (axis 2), kept within the tiles.
  int CellOf(float coordinate, int axis) const;

  std::vector<Vector3> vertices_;
  Bounds bounds_;
  /// `side_` rows along z of `side_` tiles along x. A triangle is in every tile that its box overlaps.
  std::vector<Tile> tiles_;
  int side_ = 1;
};

}  // namespace kelt
