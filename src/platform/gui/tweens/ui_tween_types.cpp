/*
 * Registers the tweens, their enums and PlayTween with the reflection registry, under names
 * written out as strings. DescribeUiTweens is the entry point and runs both helpers. The strings
 * are separate from the C++ identifiers, so renaming a member leaves its registered name as it
 * was, and a new field or enumerator is not described until it gets an entry here.
 */
#include "platform/gui/gui_types.h"
#include "platform/gui/tweens/play_tween.h"
#include "platform/gui/tweens/ui_tween.h"
#include "platform/reflect/registry.h"

namespace kelt {
namespace {

void DescribeAnimations(reflect::Registry& types) {
  // Each name is paired with its enumerator, not with a position, so reordering the enum does not
  // mix them up.
  types.Enum<UiTween::Style>(
      "UiTweenStyle",
      {{"Once", UiTween::Style::Once}, {"Loop", UiTween::Style::Loop}, {"PingPong", UiTween::Style::PingPong}});
  types.Enum<UiTween::Easing>("UiTweenEasing", {{"Linear", UiTween::Easing::Linear},
                                                {"EaseIn", UiTween::Easing::EaseIn},
                                                {"EaseOut", UiTween::Easing::EaseOut},
                                                {"EaseInOut", UiTween::Easing::EaseInOut}});
  // UiTween is abstract, so this entry describes what the concrete tweens share. Progress, time
  // waited and current direction are not described; a new tween starts at 0, facing forward.
  types.Class<UiTween, Component>("UiTween")
      .Stored("style", &UiTween::style)
      .Stored("easing", &UiTween::easing)
      .Stored("duration", &UiTween::duration)
      .Stored("delay", &UiTween::delay)
      .Stored("group", &UiTween::group)
      .Event("onFinished", &UiTween::onFinished)
      .Method("Play", &UiTween::Play)
      .Method("PlayForward", &UiTween::PlayForward)
      .Method("PlayReverse", &UiTween::PlayReverse)
      .Method("Toggle", &UiTween::Toggle)
      .Method("ResetToBeginning", &UiTween::ResetToBeginning)
      .Method("Sample", &UiTween::Sample);
  // The two ends are described for each concrete tween, because UiTween has no such fields itself.
  types.Class<PositionTween, UiTween>("PositionTween")
      .Stored("from", &PositionTween::from)
      .Stored("to", &PositionTween::to);
  types.Class<RotationTween, UiTween>("RotationTween")
      .Stored("from", &RotationTween::from)
      .Stored("to", &RotationTween::to);
}

void DescribeTrigger(reflect::Registry& types) {
  types.Enum<PlayTween::Trigger>("PlayTweenTrigger", {{"Click", PlayTween::Trigger::Click},
                                                      {"Press", PlayTween::Trigger::Press},
                                                      {"Hover", PlayTween::Trigger::Hover},
                                                      {"Manual", PlayTween::Trigger::Manual}});
  types.Enum<PlayTween::Direction>("PlayTweenDirection", {{"Forward", PlayTween::Direction::Forward},
                                                          {"Reverse", PlayTween::Direction::Reverse},
                                                          {"Toggle", PlayTween::Direction::Toggle}});
  // The list of playing tweens is left out, as Play builds it afresh each time.
  types.Class<PlayTween, Control>("PlayTween")
      .Stored("target", &PlayTween::target)
      .Stored("group", &PlayTween::group)
      .Stored("includeChildren", &PlayTween::includeChildren)
      .Stored("trigger", &PlayTween::trigger)
      .Stored("direction", &PlayTween::direction)
      .Stored("resetOnPlay", &PlayTween::resetOnPlay)
      .Event("onFinished", &PlayTween::onFinished)
      .Method("Play", &PlayTween::Play);
}

}  // namespace

void DescribeUiTweens(reflect::Registry& types) {
  DescribeAnimations(types);
  DescribeTrigger(types);
}

}  // namespace kelt
