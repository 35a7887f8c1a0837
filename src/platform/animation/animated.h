#pragma once

namespace kelt {

/// A component that moves things after the updates and before the late updates, in every frame that it is running.
class Animated {
 public:
  /// Moves on by `deltaTime` scaled seconds and applies the result.
  virtual void Advance(float deltaTime) = 0;

 protected:
  ~Animated() = default;
};

}  // namespace kelt
