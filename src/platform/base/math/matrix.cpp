/*
 * Builds, multiplies and inverts 4 by 4 matrices. The array has the same column-by-column layout
 * as glm's, so the inverse, transpose and determinant pass the sixteen floats across without
 * reordering. The other methods index the array themselves, with the translation in m[12] to
 * m[14].
 */
#include "platform/base/math/matrix.h"

#include <cmath>
#include <cstring>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

namespace kelt {
namespace {

Matrix4x4 FromGlm(const glm::mat4& source) {
  Matrix4x4 result;
  std::memcpy(result.m, glm::value_ptr(source), sizeof result.m);
  return result;
}

}  // namespace

// Each of the first three columns is a rotated axis times its scale, so a point is scaled first,
// then turned, then moved. The rotation must have unit length, or the columns are no longer a pure
// turn.
Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
  const auto [x, y, z, w] = rotation;
  const Vector3 right = Vector3{1 - 2 * (y * y + z * z), 2 * (x * y + w * z), 2 * (x * z - w * y)} * scale.x;
  const Vector3 up = Vector3{2 * (x * y - w * z), 1 - 2 * (x * x + z * z), 2 * (y * z + w * x)} * scale.y;
  const Vector3 forward = Vector3{2 * (x * z + w * y), 2 * (y * z - w * x), 1 - 2 * (x * x + y * y)} * scale.z;
  return {{right.x, right.y, right.z, 0, up.x, up.y, up.z, 0, forward.x, forward.y, forward.z, 0, position.x,
           position.y, position.z, 1}};
}

Matrix4x4 Matrix4x4::Perspective(float fieldOfView, float aspect, float zNear, float zFar) {
  // The cotangent of half the angle: 1 at 90 degrees, where a point as high as it is far lands on
  // the clip edge.
  const float focal = 1 / std::tan(fieldOfView * kDegToRad / 2);
  Matrix4x4 result;
  result(0, 0) = focal / aspect;
  result(1, 1) = focal;
  // Sends -zNear to -1 and -zFar to 1 after the division. For 1 and 3 the terms are -2 and -3: z =
  // -3 gives (6 - 3) / 3 = 1.
  result.SetRow(2, {0, 0, (zFar + zNear) / (zNear - zFar), 2 * zFar * zNear / (zNear - zFar)});
  // Makes w equal to -z, the depth in front of the viewer, and clears the identity's 1 in the
  // corner.
  result.SetRow(3, {0, 0, -1, 0});
  return result;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
  Matrix4x4 result;
  // From 0 to 4 the terms are 0.5 and -1, so x = 4 gives 1. The last row stays the identity's,
  // which keeps w at 1.
  result.SetRow(0, {2 / (right - left), 0, 0, (left + right) / (left - right)});
  result.SetRow(1, {0, 2 / (top - bottom), 0, (bottom + top) / (bottom - top)});
  result.SetRow(2, {0, 0, 2 / (zNear - zFar), (zNear + zFar) / (zNear - zFar)});
  return result;
}

Vector4 Matrix4x4::GetRow(int row) const { return {m[row], m[4 + row], m[8 + row], m[12 + row]}; }

Vector4 Matrix4x4::GetColumn(int column) const {
  const float* const c = m + column * 4;
  return {c[0], c[1], c[2], c[3]};
}

void Matrix4x4::SetRow(int row, Vector4 value) {
  m[row] = value.x;
  m[4 + row] = value.y;
  m[8 + row] = value.z;
  m[12 + row] = value.w;
}

// Relies on Vector4 being four packed floats.
void Matrix4x4::SetColumn(int column, Vector4 value) { std::memcpy(m + column * 4, &value, sizeof value); }

Matrix4x4 Matrix4x4::inverse() const {
  // Rejects zero, subnormal, infinite and NaN determinants. A uniform scale of 1e-13 has a
  // determinant near 1e-39 and so counts as having no inverse.
  if (!std::isnormal(determinant())) return FromGlm(glm::mat4(0));
  return FromGlm(glm::inverse(glm::make_mat4(m)));
}

Matrix4x4 Matrix4x4::transpose() const { return FromGlm(glm::transpose(glm::make_mat4(m))); }

float Matrix4x4::determinant() const { return glm::determinant(glm::make_mat4(m)); }

Vector3 Matrix4x4::MultiplyPoint(Vector3 point) const {
  const Vector4 projected = *this * Vector4{point.x, point.y, point.z, 1};
  return projected.xyz() / projected.w;
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 point) const {
  return MultiplyVector(point) + Vector3{m[12], m[13], m[14]};
}

// Leaves out the translation, as suits directions and offsets.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
  return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
          m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

// Each column of the product is this matrix applied to that column of other, so `a * b` applies b
// first.
Matrix4x4 Matrix4x4::operator*(const Matrix4x4& other) const {
  Matrix4x4 product;
  for (int column = 0; column < 16; column += 4) {
    const float* const c = other.m + column;
    for (int row = 0; row < 4; ++row) {
      product.m[column + row] = m[row] * c[0] + m[4 + row] * c[1] + m[8 + row] * c[2] + m[12 + row] * c[3];
    }
  }
  return product;
}

Vector4 Matrix4x4::operator*(Vector4 v) const {
  return GetColumn(0) * v.x + GetColumn(1) * v.y + GetColumn(2) * v.z + GetColumn(3) * v.w;
}

}  // namespace kelt
