#pragma once

#include <functional>

#include "platform/world/scene_object.h"

namespace kelt {

class ScrollView;

/// Sits on the parent of a scroll view's items, and springs the nearest of them to the view's centre after each drag.
/// While it is enabled, the view is not restricted to its content.
class CenterOnChild : public Component {
 public:
  float springStrength = 8;
  /// A drag of more pixels than this moves on to the next item even if the old one is still nearer. 0 turns that off.
  float nextPageThreshold = 0;
  /// An item was chosen, and it has arrived.
  std::function<void(Ref<SceneObject>)> onCenter;
  std::function<void()> onFinished;

  const Ref<SceneObject>& centeredObject() const { return centered_; }
  /// Centres the active child nearest to the centre.
  void Recenter();
  void CenterOn(const Ref<Transform>& child);

 protected:
  void Start() override { Recenter(); }
  void OnEnable() override { Attach(); }
  void OnDisable() override;

 private:
  Ref<ScrollView> Attach();
  static Vector2 OffsetFromCenter(const ScrollView& view, const Transform& child);
  Ref<Transform> NextPage(const ScrollView& view, const Transform& current) const;

  Ref<ScrollView> view_;
  Ref<SceneObject> centered_;
  bool viewWasRestricted_ = false;
};

}  // namespace kelt
