#pragma once

#include <gmock/gmock.h>

#include <ostream>

#include "platform/base/math/vector.h"

namespace kelt::test {

MATCHER_P2(IsWithin, tolerance, point, "") {
  *result_listener << "which is (" << arg.x << ", " << arg.y << ", " << arg.z << "), not (" << point.x << ", "
                   << point.y << ", " << point.z << ")";
  return Vector3::Distance(arg, point) <= tolerance;
}

/// `EXPECT_THAT(position, IsAt({1, 2, 3}))`.
inline testing::Matcher<Vector3> IsAt(Vector3 point, float tolerance = 1e-3f) { return IsWithin(tolerance, point); }

}  // namespace kelt::test
