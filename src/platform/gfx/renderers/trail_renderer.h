#pragma once

#include "platform/gfx/renderers/ribbon_renderer.h"

namespace kelt {

/// A band from the object back through the places where it has just been.
class TrailRenderer final : public RibbonRenderer {
 public:
  /// Scaled seconds for which a point stays.
  float time = 5;
  float minVertexDistance = 0.1f;
  bool emitting = true;

  int positionCount() const { return static_cast<int>(marks_.size()); }
  void Clear();

 private:
  struct Mark {
    Vector3 position;
    float time;
  };

  void LateUpdate() override;
  void OnDisable() override;
  void AppendPoints(std::vector<Vector3>& points) override;

  std::vector<Mark> marks_;
};

}  // namespace kelt
