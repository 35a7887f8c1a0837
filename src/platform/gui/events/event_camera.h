#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/gui/events/ui_event_handler.h"
#include "platform/gui/events/ui_touch.h"
#include "platform/world/scene_object.h"

namespace kelt {

/// Turns input into events for the colliders that the camera of its object sees between its near and far planes. That
/// camera need not be enabled. Of several event cameras, the one whose camera has the greatest depth is asked first.
class EventCamera : public Component {
 public:
  /// Which of several colliders under the pointer is hit: the one drawn on top, by panel and widget depth and leaving
  /// out what is clipped or transparent; or the nearest.
  enum class EventType { Ui, World };

  struct Hit {
    Ref<SceneObject> object;
    Ref<Camera> camera;
  };

  EventType eventType = EventType::Ui;
  /// The layers that get events, as far as the camera's culling mask has them too.
  int eventReceiverMask = -1;
  bool allowMultiTouch = true;

  Ref<Camera> camera() const;

  /// What a pointer at that screen position would hit.
  static Hit Raycast(Vector2 screenPosition);
  /// Where the pointer of `touch` meets the xy plane of `space`, in that space.
  static std::optional<Vector3> LocalPoint(const UiTouch& touch, const Transform& space);

  /// The pointer whose event is being delivered; otherwise null.
  static const std::shared_ptr<UiTouch>& currentTouch();
  static void SetCurrentTouch(std::shared_ptr<UiTouch> touch);
  static Ref<SceneObject> hoveredObject();
  /// The object that gets keys and text.
  static Ref<SceneObject> selectedObject();
  static void SetSelectedObject(const Ref<SceneObject>& object);

  /// Delivers an event to the handlers of an active object, logging their exceptions.
  static void Notify(const Ref<SceneObject>& object, const std::function<void(UiEventHandler&)>& event);

  /// Raises the events for this frame's input. The frame loop calls this.
  static void ProcessInput();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Ref<SceneObject> Pick(Vector2 screenPosition) const;
};

}  // namespace kelt
