/*
 * Keeps the list of running tweens and builds the motions that they apply. The functions for
 * transforms go through `Drive`, which reads the start value at the first step and ties the tween
 * to its transform; free values go straight to `Start`. `Step` advances the whole list once and
 * then drops the killed tweens, while the kill functions only mark them.
 */
#include "platform/tween/tweens.h"

#include <algorithm>
#include <cmath>

#include "platform/base/error.h"
#include "platform/base/time.h"
#include "platform/world/scene_object.h"

namespace kelt {
namespace {

// These references keep a tween alive while nobody else holds it. No lock guards the list, so it
// must be used from one thread at a time.
std::vector<TweenPtr> running;

// Ends exactly on `to`, which the plain formula may miss by a rounding.
template <class T>
T Between(const T& from, const T& to, float share) {
  return share == 1 ? to : LerpUnclamped(from, to, share);
}

// In the default rounding mode halves go to the even neighbour: 2.5 becomes 2, and 3.5 becomes 4.
float Snap(float value, bool snapping) { return snapping ? std::nearbyint(value) : value; }

Vector3 Snap(Vector3 v, bool snapping) { return {Snap(v.x, snapping), Snap(v.y, snapping), Snap(v.z, snapping)}; }

template <class T>
Tween::Motion FreeMotion(T from, T to, std::function<void(T)> setter) {
  // An empty setter is allowed: the tween then only keeps time and runs its callbacks.
  return {.apply = [from, to, setter = std::move(setter)](float eased, float) {
    if (setter) setter(Between(from, to, eased));
  }};
}

}  // namespace

TweenPtr Tweens::Start(Tween::Motion motion, float duration) {
  // A tween started by a callback during `Step` lies beyond the count taken there, so it first
  // advances in the next one.
  return running.emplace_back(std::make_shared<Tween>(std::move(motion), duration));
}

template <class T, class Read, class Write>
TweenPtr Tweens::Drive(const Ref<Transform>& target, float duration, Read read, Write write) {
  if (!target) Fail("A tween needs a transform to move");
  // Shared by both closures: `begin` fills it in at the first step, and `apply` reads it at every
  // step.
  const auto from = std::make_shared<T>();
  Tween::Motion motion{
      .begin = [=] { *from = std::invoke(read, *target); },
      .apply = [=](float eased, float elapsed) { write(*target, *from, eased, elapsed); },
  };
  // The target also protects the dereferences above, because `Advance` releases a tween whose
  // target is gone before it applies anything.
  return Start(std::move(motion), duration)->SetTarget(target);
}

TweenPtr Tweens::Move(const Ref<Transform>& target, Vector3 to, float duration, bool snapping) {
  return Drive<Vector3>(target, duration, &Transform::position, [=](Transform& t, Vector3 from, float eased, float) {
    t.SetPosition(Snap(Between(from, to, eased), snapping));
  });
}

TweenPtr Tweens::LocalMove(const Ref<Transform>& target, Vector3 to, float duration, bool snapping) {
  const auto write = [=](Transform& t, Vector3 from, float eased, float) {
    t.SetLocalPosition(Snap(Between(from, to, eased), snapping));
  };
  return Drive<Vector3>(target, duration, &Transform::localPosition, write);
}

TweenPtr Tweens::LocalMoveY(const Ref<Transform>& target, float to, float duration, bool snapping) {
  const auto write = [=](Transform& t, Vector3 from, float eased, float) {
    // x and z are read afresh at each step, so something else may move the transform along them
    // meanwhile.
    const Vector3 now = t.localPosition();
    t.SetLocalPosition({now.x, Snap(Between(from.y, to, eased), snapping), now.z});
  };
  return Drive<Vector3>(target, duration, &Transform::localPosition, write);
}

TweenPtr Tweens::Scale(const Ref<Transform>& target, Vector3 to, float duration) {
  const auto write = [=](Transform& t, Vector3 from, float eased, float) { t.SetLocalScale(Between(from, to, eased)); };
  return Drive<Vector3>(target, duration, &Transform::localScale, write);
}

TweenPtr Tweens::Rotate(const Ref<Transform>& target, Vector3 angles, float duration) {
  const auto write = [to = Quaternion::Euler(angles)](Transform& t, Quaternion from, float eased, float) {
    t.SetRotation(Quaternion::Slerp(from, to, eased));
  };
  return Drive<Quaternion>(target, duration, &Transform::rotation, write);
}

TweenPtr Tweens::Jump(const Ref<Transform>& target, Vector3 to, float height, int jumps, float duration) {
  const auto write = [=](Transform& t, Vector3 from, float eased, float elapsed) {
    // The hops follow plain time, so an ease changes only the travel. With 2 jumps and a height of
    // 3, a quarter of the time gives hop = 0.5 and a lift of 4 * 3 * 0.25 = 3. At the end hop is
    // 0, which lands exactly on `to`. Fewer than one jump counts as one.
    const float hop = std::fmod(elapsed * static_cast<float>(std::max(jumps, 1)), 1.0f);
    t.SetPosition(Between(from, to, eased) + Vector3::Up() * (4 * height * hop * (1 - hop)));
  };
  return Drive<Vector3>(target, duration, &Transform::position, write)->SetEase(Ease::Linear);
}

TweenPtr Tweens::Float(float from, float to, float duration, std::function<void(float)> setter) {
  return Start(FreeMotion(from, to, std::move(setter)), duration);
}

TweenPtr Tweens::Vector(Vector3 from, Vector3 to, float duration, std::function<void(Vector3)> setter) {
  return Start(FreeMotion(from, to, std::move(setter)), duration);
}

int Tweens::Kill(const Ref<Object>& target, bool complete) {
  // A null target kills nothing, rather than matching the tweens that have none.
  return target ? KillWhere([&](const Tween& tween) { return tween.target_ == target; }, complete) : 0;
}

int Tweens::KillById(std::string_view id, bool complete) {
  // Tweens without an id hold an empty one, so an empty id must not be searched for.
  return id.empty() ? 0 : KillWhere([&](const Tween& tween) { return tween.id_ == id; }, complete);
}

int Tweens::KillAll(bool complete) {
  return KillWhere([](const Tween&) { return true; }, complete);
}

// The walks go by index up to the count at their start: callbacks append to the list, and only `Step` shortens it.
int Tweens::KillWhere(const std::function<bool(const Tween&)>& matches, bool complete) {
  int killed = 0;
  for (size_t i = 0, count = running.size(); i < count; ++i) {
    // Refers to the tween itself and not to its slot, so it stays valid when a callback's new
    // tween makes the list reallocate.
    Tween& tween = *running[i];
    // Killed tweens stay listed until the next `Step`; skipping them keeps them out of the count.
    if (!tween.IsActive() || !matches(tween)) continue;
    tween.Kill(complete);
    ++killed;
  }
  return killed;
}

void Tweens::Step() {
  for (size_t i = 0, count = running.size(); i < count; ++i) {
    Tween& tween = *running[i];
    tween.Advance(tween.unscaled_ ? Time::unscaledDeltaTime() : Time::deltaTime());
  }
  // Erasing waits until the walk is over, so that indices hold during callbacks. It also catches
  // tweens killed by a later one in the same step.
  std::erase_if(running, [](const TweenPtr& tween) { return tween->state_ == Tween::State::Killed; });
}

}  // namespace kelt
