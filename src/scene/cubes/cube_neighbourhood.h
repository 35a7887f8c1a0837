#pragma once

#include <array>
#include <cstdint>

namespace kelt {

/// The keys of a box of cubes, tested one by one instead of listed: the default box has six million.
///
/// A key does not determine a position, because its sum wraps and its digits overlap. So a key belongs to the box when
/// any position in the box gives it, wherever the cube really lies.
class CubeNeighbourhood {
 public:
  /// `centre` is a cube's corner in world units, and `reach` counts cubes to either side, for x, y and z.
  CubeNeighbourhood(std::array<int, 3> centre, std::array<int64_t, 3> reach, int cubeSize);

  bool Contains(int key) const;

 private:
  bool IsReachable(int64_t offset) const;

  int64_t cubeSize_;
  /// The key of the box's lowest corner, and what its highest adds to that; negative for an empty box.
  int64_t firstKey_ = 0;
  int64_t span_ = 0;
  /// The steps from one end of the box to the other.
  std::array<int64_t, 3> steps_{};
};

}  // namespace kelt
