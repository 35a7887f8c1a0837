#pragma once

#include "platform/base/math/quaternion.h"
#include "platform/base/math/vector.h"

namespace kelt {

/// Multiplies column vectors and is stored column by column, as OpenGL wants it. By default, the identity.
struct Matrix4x4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static constexpr Matrix4x4 Identity() { return {}; }
  static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
  static Matrix4x4 Translate(Vector3 offset) { return TRS(offset, {}, Vector3::One()); }
  static Matrix4x4 Scale(Vector3 scale) { return TRS({}, {}, scale); }
  /// Projections from a view space that looks down -z into OpenGL's clip space. The angle is vertical, in degrees.
  static Matrix4x4 Perspective(float fieldOfView, float aspect, float zNear, float zFar);
  static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);

  constexpr float operator()(int row, int column) const { return m[column * 4 + row]; }
  constexpr float& operator()(int row, int column) { return m[column * 4 + row]; }
  Vector4 GetRow(int row) const;
  Vector4 GetColumn(int column) const;
  void SetRow(int row, Vector4 value);
  void SetColumn(int column, Vector4 value);

  /// All zeros when there is none.
  Matrix4x4 inverse() const;
  Matrix4x4 transpose() const;
  float determinant() const;

  /// With the perspective division.
  Vector3 MultiplyPoint(Vector3 point) const;
  /// For matrices without projection.
  Vector3 MultiplyPoint3x4(Vector3 point) const;
  Vector3 MultiplyVector(Vector3 direction) const;

  Matrix4x4 operator*(const Matrix4x4& other) const;
  Vector4 operator*(Vector4 v) const;
  bool operator==(const Matrix4x4&) const = default;
};

}  // namespace kelt
