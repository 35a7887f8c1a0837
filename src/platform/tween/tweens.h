#pragma once

#include <string_view>

#include "platform/base/math/vector.h"
#include "platform/tween/tween.h"

namespace kelt {

class Transform;

/// Starts and kills tweens. Durations are scaled seconds.
///
/// A transform's tween has the transform as its target, and starts from wherever that is at the first step. `snapping`
/// rounds the values to whole numbers. A null transform throws.
class Tweens {
 public:
  static TweenPtr Move(const Ref<Transform>& target, Vector3 to, float duration, bool snapping = false);
  static TweenPtr LocalMove(const Ref<Transform>& target, Vector3 to, float duration, bool snapping = false);
  static TweenPtr LocalMoveY(const Ref<Transform>& target, float to, float duration, bool snapping = false);
  static TweenPtr Scale(const Ref<Transform>& target, Vector3 to, float duration);
  /// The world rotation, by the shortest way.
  static TweenPtr Rotate(const Ref<Transform>& target, Vector3 angles, float duration);
  /// The world position, in `jumps` hops that each rise `height` above the straight line. Not eased by default.
  static TweenPtr Jump(const Ref<Transform>& target, Vector3 to, float height, int jumps, float duration);

  /// Free values: every step calls `setter`. Give the tween a target if the setter depends on an object.
  static TweenPtr Float(float from, float to, float duration, std::function<void(float)> setter);
  static TweenPtr Vector(Vector3 from, Vector3 to, float duration, std::function<void(Vector3)> setter);

  /// These return the number of tweens that they killed.
  static int Kill(const Ref<Object>& target, bool complete = false);
  static int KillById(std::string_view id, bool complete = false);
  static int KillAll(bool complete = false);

  /// Advances every tween by the frame's time. `InstallTween` has the frame loop call this.
  static void Step();

 private:
  static TweenPtr Start(Tween::Motion motion, float duration);
  template <class T, class Read, class Write>
  static TweenPtr Drive(const Ref<Transform>& target, float duration, Read read, Write write);
  static int KillWhere(const std::function<bool(const Tween&)>& matches, bool complete);
};

}  // namespace kelt
