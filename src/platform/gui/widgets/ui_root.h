#pragma once

#include "platform/base/math/geometry.h"
#include "platform/world/scene_object.h"

namespace kelt {

/// Where a mini-game host draws its menu button over the game, in its pixels from the upper left corner.
struct MenuButtonRect {
  double width = 0, height = 0, top = 0, right = 0, bottom = 0, left = 0;
};

/// The top of a UI. It scales its object so that `activeHeight` units fill the view of an orthographic camera of
/// size 1, and gives the object a panel if it has none.
class UiRoot : public Component {
 public:
  enum class Scaling {
    Fit,          ///< the whole design size is visible
    FixedHeight,  ///< the design height fills the screen
    Pixels,       ///< one unit is one pixel
  };

  Scaling scaling = Scaling::Fit;
  int designWidth = 1334;
  int designHeight = 750;

  /// The height of the screen, in UI units.
  int activeHeight() const;
  float pixelsPerUnit() const;

  /// In pixels.
  static Vector2 screenSize();
  static Rect safeArea();
  /// All zeros unless a host has set it.
  static inline MenuButtonRect menuButton;

 protected:
  void OnEnable() override;
  int creationOrder() const override { return -1; }

 private:
  void Update() override;
  void Rescale();
};

}  // namespace kelt
