#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/base/event.h"
#include "platform/base/math/geometry.h"
#include "platform/gui/widgets/pivot.h"
#include "platform/world/scene_object.h"

namespace kelt {

class Panel;
class ScrollBar;
struct UiTouch;

/// Scrolls the panel of its object, by moving the object one way and the clip offset the other. Input comes through the
/// ScrollDragAreas. Distances are in the panel's units, and time is unscaled.
class ScrollView : public Component {
 public:
  enum class Movement { Horizontal, Vertical, Unrestricted, Custom };
  /// What follows a drag. With the spring, the content can also be pulled past its ends.
  enum class DragEffect { None, Momentum, MomentumAndSpring };

  Movement movement = Movement::Horizontal;
  /// For `Custom`: how much of a drag applies on each axis.
  Vector2 customMovement = {1, 0};
  DragEffect dragEffect = DragEffect::MomentumAndSpring;
  /// Whether the content is brought back when it has left the view.
  bool restrictWithinPanel = true;
  bool disableDragIfFits = false;
  /// Where `ResetPosition` puts the content, and where content smaller than the view rests.
  Pivot contentPivot = Pivot::TopLeft;
  /// Units for each notch of the wheel.
  float wheelStep = 60;
  /// Counts as content although it has no widgets yet. For a list that makes them as they come into view.
  std::optional<Rect> unbuiltContent;
  Ref<ScrollBar> horizontalScrollBar;
  Ref<ScrollBar> verticalScrollBar;

  std::function<void()> onDragStarted;
  std::function<void()> onDragFinished;
  /// The momentum has run out.
  std::function<void()> onStoppedMoving;

  /// The player has let go or turned the wheel. For components, which must leave the handlers above to others.
  Event<> released;

  Ref<Panel> panel() const;
  bool isDragging() const { return dragging_; }
  /// 1 or 0 for each axis, or the custom movement.
  Vector2 axes() const;
  /// Without the parts along which the view does not move.
  Vector2 OnAxes(Vector2 vector) const;
  /// The box around the active widgets and the unbuilt content.
  Rect contentBounds() const;

  /// Moves the content.
  void MoveRelative(Vector2 offset);
  /// Scrolls to a fraction of the range: (0, 0) shows the upper left end, (1, 1) the lower right.
  void SetScrollAmount(float x, float y);
  Vector2 scrollAmount() const;
  /// Stops all movement and shows the content at `contentPivot`.
  void ResetPosition();
  /// Brings the content back into view, at once or by spring. False when it was there.
  bool RestrictWithinBounds(bool instant);
  void StopMomentum() { velocity_ = {}; }
  void StopSpring();

  /// The input, from a drag area. The first two read the current touch.
  void Press(bool pressed);
  void Drag();
  void Scroll(float delta);

 protected:
  void OnCreate() override;
  void Start() override;
  void OnDisable() override;

 private:
  void LateUpdate() override;
  void Coast(float deltaTime);
  void TrackVelocity();
  void Release();
  void Follow(const Ref<ScrollBar>& bar, bool horizontal);
  /// The move that would bring the content back.
  Vector2 Overshoot() const;
  Rect innerView() const;
  /// By how much the content is larger than the view on each scrolling axis.
  Vector2 range() const;
  std::optional<Vector2> TouchedPoint() const;
  void UpdateScrollBars();

  /// The point of the content that the pointer held at the last step, relative to the view.
  Vector2 lastPoint_;
  Vector2 draggedThisFrame_;
  /// Units a second.
  Vector2 velocity_;
  std::optional<Vector2> shownOffset_;
  float nextBarUpdate_ = 0;
  std::shared_ptr<UiTouch> touch_;
  bool dragging_ = false;
  bool updatingBars_ = false;
};

}  // namespace kelt
