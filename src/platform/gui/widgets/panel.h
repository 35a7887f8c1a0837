#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/gui/widgets/draw_call.h"
#include "platform/gui/widgets/ui_rect.h"

namespace kelt {

class Widget;

/// A component that draws among a panel's widgets, and so must know when they have their render queues.
class RenderQueueFollower : public Component {
 public:
  virtual void UpdateRenderQueue() = 0;
};

/// Draws the widgets below it, with one draw call for each run of them that shares a texture and material. It rebuilds
/// only what has changed, and keeps its geometry in its own space: moving, clipping and fading it rebuild nothing.
class Panel : public UiRect {
 public:
  enum class Clipping { None, Hard, Soft };
  /// Where the render queues of the draw calls come from: they count on from the panel before, count up from
  /// `startingRenderQueue`, or all equal it.
  enum class QueueMode { Automatic, StartAt, Explicit };

  static constexpr int kFirstRenderQueue = 3000;
  /// The queues left free after each panel, for effects.
  static constexpr int kRenderQueueGap = 5;

  Panel();
  ~Panel() override;

  /// Panels of greater depth are drawn on top.
  int depth = 0;
  QueueMode queueMode = QueueMode::Automatic;
  int startingRenderQueue = kFirstRenderQueue;

  /// A panel is also clipped by the panels above it.
  Clipping clipping = Clipping::None;
  /// The width of the soft edge.
  Vector2 clipSoftness = {4, 4};
  /// The centre's x and y, the width and the height.
  Vector4 baseClipRegion() const { return baseClipRegion_; }
  void SetBaseClipRegion(Vector4 region);
  Vector2 clipOffset() const { return clipOffset_; }
  void SetClipOffset(Vector2 offset);
  /// The base region moved by the offset.
  Vector4 finalClipRegion() const;
  /// Moves the object by `offset` of its own units and the clip offset the other way, so the view stays in place.
  void MoveContent(Vector2 offset);
  /// How far that moves the object in its parent's space.
  Vector3 ToParentOffset(Vector2 offset) const;
  /// Called when the region or the offset has changed.
  std::function<void(Ref<Panel>)> onClipMove;

  /// The clip region, or the screen for a panel that does not clip.
  Rect localRect() const override;
  Vector2 viewSize() const { return localRect().size(); }
  /// Whether the clipping of this panel and those above it lets the point through.
  bool IsVisible(Vector3 worldPoint) const;

  float alpha() const override { return alpha_; }
  void SetAlpha(float alpha) override { alpha_ = Clamp01(alpha); }

  const std::vector<std::unique_ptr<DrawCall>>& drawCalls() const { return drawCalls_; }
  int drawCallCount() const { return static_cast<int>(drawCalls_.size()); }
  /// How often the geometry of a draw call has been built.
  int buildCount() const { return buildCount_; }
  /// The size of a unit on the screen, which glyphs are drawn for.
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  /// Has everything rebuilt in the next pass.
  void MarkAllChanged();

  /// The followers are updated, in order, each time the panel has numbered its draw calls.
  void AddUIEffectDepth(const Ref<RenderQueueFollower>& anchor);
  void RemoveUIEffectDepth(const Ref<RenderQueueFollower>& anchor);
  void UpdateUIEffectDepth();

  /// The nearest panel on or above `transform`.
  static Ref<Panel> Find(const Transform& transform);
  /// The panel pass: anchors, geometry and render queues. The frame loop calls this after the late updates.
  static void UpdateAll();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Place(const Rect& area) override;

 private:
  friend class Widget;

  void Add(Widget& widget);
  void Remove(Widget& widget);
  static void UpdateAllGeometry(const std::vector<Ref<Panel>>& panels);
  void UpdateGeometry();
  void Batch();
  /// Returns the first queue that is free afterwards.
  int NumberDrawCalls(int nextQueue);
  void Submit();
  Ref<Panel> parentPanel() const;
  void NotifyClipMoved();

  Vector4 baseClipRegion_ = {0, 0, 300, 200};
  Vector2 clipOffset_;
  float alpha_ = 1;
  std::vector<Ref<RenderQueueFollower>> _uiEffectDepthList;

  /// A widget that leaves only nulls its entry; batching closes the gaps.
  std::vector<Widget*> widgets_;
  std::vector<Ref<Widget>> queue_;
  std::vector<std::unique_ptr<DrawCall>> drawCalls_;
  bool needsBatching_ = false;
  int buildCount_ = 0;
  float pixelsPerUnit_ = 1;
};

}  // namespace kelt
