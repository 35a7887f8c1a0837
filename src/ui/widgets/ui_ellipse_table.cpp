/*
 * Places children around an ellipse from one shared value, `progress`. Automatic turning, the
 * tween of `MoveNodeToTarget` and outside code just write that value; `Update` then calls
 * `SetChildPosition`, which lays the children out once it has changed enough. `CollectChild` takes
 * the list of children and forces a new pass by clearing `_currentProgress`.
 */
#include "ui/widgets/ui_ellipse_table.h"

#include <cmath>

#include "platform/base/log.h"
#include "platform/base/time.h"
#include "platform/tween/tweens.h"
#include "ui/ui_util.h"

namespace kelt {

namespace {

constexpr float kLeastProgress = 0.0001f;
constexpr float kNoneTolerance = 0.001f;
constexpr float kOutlineStep = 0.01f;
constexpr float kOutlineRadius = 0.01f;

// Exactly 0 becomes 1, and exactly 1 becomes 0: scripts get these values, and scales depend on them.
float ProgressLimit(float progress) { return progress <= 0 ? progress + 1 : (progress >= 1 ? progress - 1 : progress); }

}  // namespace

void UIEllipseTable::Start() {
  _uiRoot = UIUtil::FindRootObject();
  CollectChild();
}

void UIEllipseTable::Update() {
  const bool moving = _moveTweener && _moveTweener->IsPlaying();
  // A playing move writes `progress` too, so the automatic turn pauses until it ends.
  if (isAutoMove && !moving) progress = ProgressLimit(progress + Time::deltaTime() * speed);
  SetChildPosition();
}

void UIEllipseTable::Reset() {
  KillTweener();
  progress = 0;
  CollectChild();
}

void UIEllipseTable::DisposeWidget() {
  UISelfComponent::DisposeWidget();
  KillTweener();
}

void UIEllipseTable::KillTweener() {
  if (_moveTweener) std::exchange(_moveTweener, nullptr)->Kill();
}

void UIEllipseTable::CollectChild() {
  _childs = transform().children();
  // Inactive children leave no gap in the ring. A child switched on or off later counts only from
  // the next `CollectChild`.
  std::erase_if(_childs, [](const Ref<Transform>& child) { return !child->owner().activeSelf(); });
  _currentProgress.reset();
  SetChildPosition();
}

void UIEllipseTable::SetChildPosition() {
  // A pass that the moving action asks for waits for the next frame.
  if (placing_ || (_currentProgress && std::abs(progress - *_currentProgress) <= kLeastProgress)) return;
  // Set before the loop, so that if the moving action calls `CollectChild`, the reset it makes
  // survives and the next `Update` runs a full pass.
  _currentProgress = progress;
  placing_ = true;
  for (int i = 0; i < std::ssize(_childs) && _childs[i]; ++i) {
    const float share = static_cast<float>(i) / static_cast<float>(_childs.size());
    // With 4 children and progress 0.25 the sums are 0.25, 0.5, 0.75 and 1; `fmod` turns the last
    // into 0, which is then reported as 1.
    const float place = ProgressLimit(std::fmod(share + progress, 1.0f));
    PlaceChild(*_childs[i], place);
    if (const MovingAction action = _movingAction) Guarded([&] { action(i + 1, place); });
  }
  placing_ = false;
}

void UIEllipseTable::PlaceChild(Transform& child, float place) const {
  child.SetLocalPosition({xAxis * std::sin(2 * kPi * place), yAxis * std::cos(2 * kPi * place), 0});
  // With `endProgress` 0.5, a child at 0.5 gets factor 1 and so `endScale`, one at 0.75 gets 0.5,
  // and one at 1 gets 0 and so `startScale`.
  const float scale = Lerp(startScale, endScale, 1 - 2 * std::abs(place - endProgress));
  child.SetLocalScale({scale, scale, 1});
}

void UIEllipseTable::MoveNodeToTarget() {
  if (std::abs(endProgress + 1) <= kNoneTolerance || moveIndex == -1) return;
  KillTweener();
  if (_childs.empty()) return;
  const int count = static_cast<int>(_childs.size());
  // The progress at which the chosen child reaches `endProgress`. Child 3 of 4 is half a turn
  // ahead of the first, so for 0.25 this gives -0.25, wrapped to 0.75.
  float target = endProgress - static_cast<float>(Clamp(moveIndex, 1, count) - 1) / static_cast<float>(count);
  if (target < 0) target += 1;

  const float forward = target > progress ? target - progress : 1 - (progress - target);
  const float backward = target > progress ? 1 - (target - progress) : progress - target;
  // The sign holds the direction: from 0.9 to 0.1 it is 0.2 forward against 0.8 backward, so `way`
  // is 0.2.
  const float way = forward <= backward ? forward : -backward;
  const float seconds = std::abs(way / speed);
  // A speed of 0 gives an infinite or undefined time, and no move starts.
  if (!std::isfinite(seconds)) return;
  // The tween runs over the distance gone, not over `progress` itself, so it can pass the top: 0.9
  // + 0.2 wraps to 0.1.
  const auto turn = [from = progress](UIEllipseTable& self, float gone) { self.progress = ProgressLimit(from + gone); };
  _moveTweener = Tweens::Float(0, way, seconds, Bind(this, turn))->SetTarget(this);
}

void UIEllipseTable::DrawGizmos() {
  const float unit = _uiRoot ? _uiRoot->localScale().x : 1;
  for (float turn = 0; turn < 2 * kPi; turn += kOutlineStep) {
    const Vector3 offset = Vector3{xAxis * std::sin(turn), yAxis * std::cos(turn), 0} * unit;
    Gizmos::DrawSphere(transform().position() + offset, kOutlineRadius, Color::White());
  }
}

}  // namespace kelt
