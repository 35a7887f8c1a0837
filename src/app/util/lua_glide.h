#pragma once

#include <functional>

#include "platform/tween/tweens.h"
#include "platform/world/transform.h"

namespace kelt {

/// The scripts' tween shortcuts. Each starts its tween at once and returns it for further settings.
class LuaGlide {
 public:
  using Target = const Ref<Transform>&;

  static TweenPtr DOMove(Target target, Vector3 to, float duration) { return Tweens::Move(target, to, duration); }
  static TweenPtr DOLocalMove(Target target, Vector3 to, float duration) {
    return Tweens::LocalMove(target, to, duration);
  }
  static TweenPtr DOLocalMoveY(Target target, float endValue, float duration, bool snapping) {
    return Tweens::LocalMoveY(target, endValue, duration, snapping);
  }
  static TweenPtr DOScale(Target target, float to, float duration) {
    return Tweens::Scale(target, {to, to, to}, duration);
  }
  /// Despite its name, turns the world rotation.
  static TweenPtr DoLocalRotate(Target target, float x, float y, float z, float duration) {
    return Tweens::Rotate(target, {x, y, z}, duration);
  }
  static TweenPtr DOJump(Target target, Vector3 to, float jumpPower, float duration, int numJumps) {
    return Tweens::Jump(target, to, jumpPower, numJumps, duration);
  }
  static TweenPtr DOFloat(std::function<void(float)> callBack, float from, float to, float duration) {
    return Tweens::Float(from, to, duration, std::move(callBack));
  }
  static TweenPtr DoVector3(std::function<void(Vector3)> callBack, Vector3 from, Vector3 to, float duration) {
    return Tweens::Vector(from, to, duration, std::move(callBack));
  }
  /// Returns how many it killed.
  static int DOKill(const Ref<Component>& target, bool complete) { return Tweens::Kill(target, complete); }
  static void OnComplete(const TweenPtr& tween, std::function<void()> action) {
    if (tween) tween->OnComplete(std::move(action));
  }
};

}  // namespace kelt
