#pragma once

#include <optional>

#include "platform/base/math/geometry.h"
#include "platform/world/scene_object.h"

namespace kelt {

/// Ties one side of a rectangle to a place on another.
struct Anchor {
  /// Across the target, from 0 (left, bottom) to 1 (right, top). A negative value leaves the side free.
  float relative = -1;
  /// Added to that, in UI units.
  float absolute = 0;
  /// Without one, the parent rectangle. A target that is no widget or panel is a point.
  Ref<Transform> target = {};

  bool isSet() const { return relative >= 0; }
};

enum class AnchorUpdate { OnEnable, EveryFrame, OnStart };

/// What widgets and panels share: a rectangle that can follow others, and an alpha that also fades what lies below it.
class UiRect : public Component {
 public:
  /// With both sides of an axis set the rectangle stretches; with one, it moves.
  Anchor leftAnchor, rightAnchor, bottomAnchor, topAnchor;
  AnchorUpdate anchorUpdate = AnchorUpdate::EveryFrame;

  bool isAnchored() const;
  /// Follows the anchors now.
  void UpdateAnchors();

  virtual float alpha() const = 0;
  virtual void SetAlpha(float alpha) = 0;
  /// Multiplied by that of every rectangle above.
  float finalAlpha() const;

  /// In the object's own space.
  virtual Rect localRect() const = 0;
  /// The nearest widget or panel on an ancestor.
  Ref<UiRect> parentRect() const;

  /// Follows the anchors that are due in this frame. The panel pass calls this.
  static void UpdateDueAnchors();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnParentChanged() override;

  /// Moves and sizes the rectangle to `area`, which is in the space of the object's parent.
  virtual void Place(const Rect& area) = 0;

 private:
  void UpdateAnchorsIfDue();
  std::optional<float> Resolve(const Anchor& anchor, int axis);

  size_t slot_ = 0;
  unsigned anchorPass_ = 0;
  bool anchorsPending_ = true;
  bool anchoring_ = false;
};

}  // namespace kelt
