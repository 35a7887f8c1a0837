#include "scene/cubes/cube_neighbourhood.h"

#include <algorithm>

namespace kelt {
namespace {

constexpr std::array<int64_t, 3> kKeyWeights = {1'000'000, 1'000, 1};
constexpr int64_t kKeyPeriod = int64_t{1} << 32;
/// In world units, and far beyond any map. It bounds how often the keys of a box can wrap.
constexpr int64_t kLongestReach = 100'000;

}  // namespace

CubeNeighbourhood::CubeNeighbourhood(std::array<int, 3> centre, std::array<int64_t, 3> reach, int cubeSize)
    : cubeSize_(cubeSize) {
  if (cubeSize <= 0 || std::ranges::min(reach) < 0) {
    span_ = -1;
    return;
  }
  for (size_t axis = 0; axis < 3; ++axis) {
    const int64_t cubes = std::min(reach[axis], kLongestReach / cubeSize);
    steps_[axis] = 2 * cubes;
    firstKey_ += (centre[axis] - cubes * cubeSize) * kKeyWeights[axis];
    span_ += steps_[axis] * cubeSize * kKeyWeights[axis];
  }
}

bool CubeNeighbourhood::Contains(int key) const {
  for (int64_t offset = static_cast<uint32_t>(key - firstKey_); offset <= span_; offset += kKeyPeriod) {
    if (IsReachable(offset)) return true;
  }
  return false;
}

// Each weight divides the one before it, so taking as many of the heaviest steps as fit never misses a way.
bool CubeNeighbourhood::IsReachable(int64_t offset) const {
  for (size_t axis = 0; axis < 3; ++axis) {
    const int64_t step = cubeSize_ * kKeyWeights[axis];
    offset -= std::min(offset / step, steps_[axis]) * step;
  }
  return offset == 0;
}

}  // namespace kelt
