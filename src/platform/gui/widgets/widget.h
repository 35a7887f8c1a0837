#pragma once

#include <vector>

#include "platform/base/math/matrix.h"
#include "platform/gui/widgets/pivot.h"
#include "platform/gui/widgets/quad_list.h"
#include "platform/gui/widgets/ui_rect.h"

namespace kelt {

class DrawCall;
class Material;
class Panel;
class Texture;

/// A rectangle of the UI, drawn by the nearest panel on or above its object. This base class draws nothing, and serves
/// for grouping, anchoring and catching input.
class Widget : public UiRect {
 public:
  int width() const { return Measure(), width_; }
  int height() const { return Measure(), height_; }
  void SetWidth(int width) { SetSize(width, height_); }
  void SetHeight(int height) { SetSize(width_, height); }
  void SetSize(int width, int height);
  Pivot pivot() const { return pivot_; }
  void SetPivot(Pivot pivot);
  Rect localRect() const override;

  /// Within a panel, greater depths are drawn on top.
  int depth() const { return depth_; }
  void SetDepth(int depth);
  Color color() const { return color_; }
  void SetColor(Color color);
  float alpha() const override { return color_.a; }
  void SetAlpha(float alpha) override { SetColor(color_.WithAlpha(alpha)); }

  /// Multiplies the colour. It belongs to a control that shows its state, and is neither stored nor cloned.
  void SetTint(Color tint) { Change(tint_, tint); }

  /// The part of the rectangle that is drawn: left, bottom, right and top, each from 0 to 1.
  Vector4 drawRegion() const { return drawRegion_; }
  void SetDrawRegion(Vector4 region) { Change(drawRegion_, region); }
  /// Keeps a box collider of the widget's size on the object, adding one if need be.
  bool fitCollider() const { return fitCollider_; }
  void SetFitCollider(bool fit);
  /// Replaces the toolkit's own material. The panel draws with a copy.
  const Ref<Material>& material() const { return material_; }
  void SetMaterial(const Ref<Material>& material) { Change(material_, material); }

  virtual Ref<Texture> mainTexture() const { return nullptr; }

  /// Both are empty until the first panel pass after enabling. A widget that shows nothing has no draw call.
  Ref<Panel> panel() const;
  const DrawCall* drawCall() const { return drawCall_; }

  /// Has the geometry rebuilt in the next panel pass.
  void MarkChanged();
  /// Has every widget of the tree look for its panel again. Changing a parent does this by itself.
  static void NotifyParentChanged(const SceneObject& tree);
  /// The box around the tree's active widgets, in `space`; none without any. Clipping panels count as their view.
  static std::optional<Rect> BoundsOf(const Transform& tree, const Transform& space);

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnParentChanged() override;
  void OnTransformChanged() override;
  void Place(const Rect& area) override;

  /// Adds what the widget shows, in its `color` but without the alpha of the rectangles above it.
  virtual void Fill(QuadList& /*quads*/) {}
  /// Brings `width_` and `height_` up to date, for a widget that takes its size from its contents.
  virtual void Measure() const {}
  /// Such a widget ignores the sizes that are set.
  virtual bool measuresWidth() const { return false; }
  virtual bool measuresHeight() const { return false; }
  virtual void OnShapeChanged() {}

  /// `localRect` cut down to the draw region.
  Rect drawnRect() const;

  template <class T>
  void Change(T& field, const T& value) {
    if (field == value) return;
    field = value;
    MarkChanged();
  }

  mutable int width_ = 100;
  mutable int height_ = 100;

 private:
  friend class DrawCall;
  friend class Panel;

  static void JoinPanels();
  void SeekPanel();
  void LeavePanel();
  void Enqueue();
  /// Brings `vertices_` up to date. False when they were.
  bool Refresh();
  /// That of the widgets above, as far as the panel, which applies the rest.
  float InheritedAlpha() const;
  void FitCollider();

  Pivot pivot_ = Pivot::Center;
  int depth_ = 0;
  Color color_ = Color::White();
  Color tint_ = Color::White();
  Vector4 drawRegion_ = {0, 0, 1, 1};
  Ref<Material> material_;
  bool fitCollider_ = false;

  Panel* panel_ = nullptr;
  DrawCall* drawCall_ = nullptr;
  size_t slotInPanel_ = 0;
  QuadList quads_;
  /// The quads in the panel's space, tinted and faded.
  std::vector<UiVertex> vertices_;
  Matrix4x4 toPanel_;
  bool changed_ = true;
  bool queued_ = false;
  bool seeking_ = false;
};

}  // namespace kelt
