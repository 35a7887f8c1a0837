#pragma once

#include <optional>

#include "platform/base/math/vector.h"

namespace kelt {

struct Matrix4x4;

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vector2 size() const { return {width, height}; }
  constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
  constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x < xMax() && p.y >= y && p.y < yMax(); }
  bool operator==(const Rect&) const = default;
};

struct Ray {
  Vector3 origin;
  Vector3 direction = Vector3::Forward();

  constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

/// An axis-aligned box.
struct Bounds {
  Vector3 center;
  Vector3 size;

  static constexpr Bounds FromMinMax(Vector3 min, Vector3 max) { return {(min + max) * 0.5f, max - min}; }

  constexpr Vector3 extents() const { return size * 0.5f; }
  constexpr Vector3 min() const { return center - extents(); }
  constexpr Vector3 max() const { return center + extents(); }

  void Encapsulate(Vector3 point);
  void Encapsulate(const Bounds& other);
  bool Contains(Vector3 point) const;
  bool Intersects(const Bounds& other) const;
  Vector3 ClosestPoint(Vector3 point) const;
  /// The distance at which the ray enters the box; 0 from inside.
  std::optional<float> IntersectRay(const Ray& ray) const;
  /// The smallest box around this one once it is transformed.
  Bounds Transformed(const Matrix4x4& matrix) const;
  bool operator==(const Bounds&) const = default;
};

/// The points p with Dot(normal, p) + distance = 0.
struct Plane {
  Vector3 normal = Vector3::Up();
  float distance = 0;

  static Plane Through(Vector3 point, Vector3 normal);

  constexpr float GetDistanceToPoint(Vector3 point) const { return Vector3::Dot(normal, point) + distance; }
  /// The distance along the ray; none when it runs parallel or points away.
  std::optional<float> Raycast(const Ray& ray) const;
};

}  // namespace kelt
