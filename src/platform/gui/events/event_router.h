#pragma once

#include <array>
#include <map>
#include <memory>

#include "platform/gui/events/ui_touch.h"
#include "platform/gui/input/input.h"

namespace kelt {

/// Follows the pointers through the frames and decides which events they cause. EventCamera is its public face.
class EventRouter {
 public:
  static EventRouter& instance();

  /// Without `multiTouch`, a finger that joins another is ignored.
  void Process(bool multiTouch);
  void Select(const Ref<SceneObject>& object);

  const Ref<SceneObject>& hovered() const { return hovered_; }
  const Ref<SceneObject>& selected() const { return selected_; }

  std::shared_ptr<UiTouch> currentTouch;

 private:
  using Pointer = std::shared_ptr<UiTouch>;

  EventRouter();

  void Route(const InputEvent& event, bool multiTouch);
  void MoveMouse(Vector2 position);
  void RouteTouch(const InputEvent& event, bool multiTouch);
  void RouteWheel(Vector2 notches);
  void RouteKey(KeyCode key);

  void Press(const Pointer& pointer, Vector2 position);
  void Move(const Pointer& pointer, Vector2 position);
  void Release(const Pointer& pointer, bool canceled);
  void Click(const Ref<SceneObject>& object);

  void Hover(const Ref<SceneObject>& object);
  /// Hides the tooltip, and starts the wait for that of `candidate`.
  void AwaitTooltip(const Ref<SceneObject>& candidate);
  void ShowTooltipIfDue();

  std::array<Pointer, 3> mouseButtons_;
  std::map<int, Pointer> fingers_;
  Vector2 mouse_;
  /// Whether the mouse, rather than a finger, was used last. Only then does anything hover.
  bool mouseInUse_ = false;

  Ref<SceneObject> hovered_;
  Ref<SceneObject> selected_;
  Ref<SceneObject> lastClicked_;
  float lastClickTime_ = 0;
  Ref<SceneObject> tooltipOwner_;
  float tooltipTime_ = 0;
  bool tooltipShown_ = false;
};

}  // namespace kelt
