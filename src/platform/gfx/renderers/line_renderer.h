#pragma once

#include "platform/gfx/renderers/ribbon_renderer.h"

namespace kelt {

/// A band through a list of points.
class LineRenderer final : public RibbonRenderer {
 public:
  const std::vector<Vector3>& positions() const { return positions_; }
  void SetPositions(std::vector<Vector3> positions);
  int positionCount() const { return static_cast<int>(positions_.size()); }
  void SetPositionCount(int count);
  /// These count from 0, and throw outside the range.
  Vector3 GetPosition(int index) const;
  void SetPosition(int index, Vector3 position);

  /// True by default; otherwise the points are in the object's own space.
  bool useWorldSpace() const { return useWorldSpace_; }
  void SetUseWorldSpace(bool use);

 private:
  void AppendPoints(std::vector<Vector3>& points) override;
  size_t Checked(int index) const;

  std::vector<Vector3> positions_;
  bool useWorldSpace_ = true;
};

}  // namespace kelt
