#pragma once

#include <string>

#include "platform/gfx/cameras/camera.h"
#include "platform/gui/events/event_camera.h"
#include "platform/gui/widgets/atlas.h"
#include "platform/gui/widgets/panel.h"
#include "platform/gui/widgets/texture_widget.h"
#include "platform/gui/widgets/ui_root.h"

namespace kelt::test {

/// A UI root named "UIRootMirv" with its camera, on a black screen on which one unit is one pixel. Positions are UI
/// units from the screen's centre. Input takes effect with the next frame.
class UiStage {
 public:
  explicit UiStage(int width = 400, int height = 300);

  /// A new object with a T, below `parent` or else the root.
  template <class T>
  Ref<T> Add(const Ref<Component>& parent = nullptr, Vector2 position = {}, std::string name = "Object") const {
    return AddObject(parent, position, std::move(name))->AddComponent<T>();
  }
  Ref<SceneObject> AddObject(const Ref<Component>& parent, Vector2 position, std::string name = "Object") const;
  /// A plain rectangle with a collider.
  Ref<TextureWidget> AddBox(const Ref<Component>& parent, Vector2 position, Vector2 size,
                            Color color = Color::White()) const;
  /// A panel that clips hard.
  Ref<Panel> AddWindow(const Ref<Component>& parent, Vector2 position, Vector2 size) const;

  /// The sprites "red", "green" and "blue", 8 pixels square, and "frame": 24 square, with a white border of 4 around
  /// a dark blue middle.
  static Ref<Atlas> MakeAtlas();

  Vector2 ToScreen(Vector2 position) const;
  void Press(Vector2 position) const;
  void MoveTo(Vector2 position) const;
  void Release(Vector2 position) const;
  void Click(Vector2 position) const;
  /// Presses, and moves in `steps` frames, which it runs. The button stays down.
  void Pull(Vector2 from, Vector2 to, int steps = 5) const;
  /// Comes to rest before it lets go, so that there is no momentum.
  void Drag(Vector2 from, Vector2 to) const;

  Ref<UiRoot> root;
  Ref<Panel> panel;
  Ref<Camera> camera;
  Ref<EventCamera> events;
};

}  // namespace kelt::test
