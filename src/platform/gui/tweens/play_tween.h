#pragma once

#include <vector>

#include "platform/base/event.h"
#include "platform/gui/controls/control.h"

namespace kelt {

class UiTween;

/// Plays a group of tweens when its object is clicked, pressed or hovered. An inactive target is activated first.
class PlayTween : public Control {
 public:
  /// A press and a hover play back when they end.
  enum class Trigger { Click, Press, Hover, Manual };
  enum class Direction { Forward, Reverse, Toggle };

  /// Without one, this object.
  Ref<SceneObject> target;
  int group = 0;
  bool includeChildren = false;
  Trigger trigger = Trigger::Click;
  Direction direction = Direction::Forward;
  bool resetOnPlay = false;
  /// All tweens of the last `Play` have ended.
  Event<> onFinished;

  /// With false, against `direction`.
  void Play(bool forward);

  void OnClick() override;
  void OnPress(bool isPressed) override;
  void OnHover(bool isOver) override;

 protected:
  void Start() override;

 private:
  void OnTweenFinished();
  void StopListening();

  std::vector<Ref<UiTween>> playing_;
};

}  // namespace kelt
