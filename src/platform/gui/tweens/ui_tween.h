#pragma once

#include "platform/base/event.h"
#include "platform/world/scene_object.h"

namespace kelt {

/// The base of the animations that a template sets up between two values. One plays while it is enabled, in unscaled
/// time, and disables itself at its end.
class UiTween : public Component {
 public:
  enum class Style { Once, Loop, PingPong };
  enum class Easing { Linear, EaseIn, EaseOut, EaseInOut };

  Style style = Style::Once;
  Easing easing = Easing::Linear;
  float duration = 1;
  float delay = 0;
  /// For a PlayTween to choose by.
  int group = 0;
  Event<> onFinished;

  /// These go on from where the tween stands.
  void Play(bool forward);
  void PlayForward() { Play(true); }
  void PlayReverse() { Play(false); }
  /// Turns round; one that has not moved yet plays forward.
  void Toggle();
  /// Jumps to where the current direction begins.
  void ResetToBeginning();
  /// Shows the state at a point from 0 (`from`) to 1 (`to`), before easing.
  void Sample(float progress);

 protected:
  virtual void Apply(float factor) = 0;

 private:
  void Update() override;

  float progress_ = 0;
  float waited_ = 0;
  bool forward_ = true;
};

/// Moves its object between two local positions.
class PositionTween : public UiTween {
 public:
  Vector3 from, to;

 protected:
  void Apply(float factor) override { transform().SetLocalPosition(LerpUnclamped(from, to, factor)); }
};

/// Turns its object between two sets of local angles, which may lie more than a turn apart.
class RotationTween : public UiTween {
 public:
  Vector3 from, to;

 protected:
  void Apply(float factor) override { transform().SetLocalEulerAngles(LerpUnclamped(from, to, factor)); }
};

}  // namespace kelt
