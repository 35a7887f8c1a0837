/*
 * Checks the caller's buffer, then fills its first six entries with what the platform's free
 * function of the same name gets from the matrix.
 */
#include "render/cameras/camera_active_util.h"

#include <algorithm>

#include "platform/base/error.h"
#include "platform/gfx/cameras/frustum.h"

namespace kelt {

void CameraActiveUtil::CalculateFrustumPlanes(std::span<Plane> planes, const Matrix4x4& worldToProjectMatrix) {
  if (!planes.data()) Fail("planes: The argument is missing.");
  if (planes.size() < std::tuple_size_v<FrustumPlanes>) Fail("planes: Output array must be at least 6 in length.");
  // The `kelt::` is needed, as the bare name would find this method first.
  std::ranges::copy(kelt::CalculateFrustumPlanes(worldToProjectMatrix), planes.begin());
}

}  // namespace kelt
