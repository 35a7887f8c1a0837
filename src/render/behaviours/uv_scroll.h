#pragma once

#include "platform/base/math/vector.h"
#include "render/behaviours/material_animation.h"

namespace kelt {

/// Scrolls the main texture, from no offset at each enabling.
class UvScroll : public MaterialAnimation {
 public:
  float xspeed = 0;
  float yspeed = 0;

 private:
  /// The seconds that a frame counts for.
  virtual float step() const = 0;

  void OnEnable() final { offset_ = {}; }
  void Update() final;

  Vector2 offset_;
};

/// Counts each frame as one fixed time step, and so goes faster at a higher frame rate.
class UvAnimation final : public UvScroll {
  float step() const override { return 0.02f; }
};

/// Goes by the frame time.
class UvRoll final : public UvScroll {
  float step() const override;
};

}  // namespace kelt
