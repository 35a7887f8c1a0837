#pragma once

#include <span>
#include <vector>

#include "platform/gfx/renderers/renderer.h"

namespace kelt {

/// What lines and trails share: a band through points that faces the camera. The texture's u runs from start to end.
class RibbonRenderer : public Renderer {
 public:
  /// In world units, whatever the object's scale. Both widths are multiplied by `widthMultiplier`.
  float startWidth() const { return startWidth_; }
  void SetStartWidth(float width);
  float endWidth() const { return endWidth_; }
  void SetEndWidth(float width);
  float widthMultiplier() const { return widthMultiplier_; }
  void SetWidthMultiplier(float multiplier);

  Color startColor = Color::White();
  Color endColor = Color::White();

 protected:
  RibbonRenderer() = default;

  /// Appends the points in world space, from start to end.
  virtual void AppendPoints(std::vector<Vector3>& points) = 0;

 private:
  Bounds DrawBounds() final;
  void CollectDraws(const Camera& camera, std::vector<DrawItem>& items) final;
  void OnDestroy() final;
  std::span<const Vector3> Points();

  float startWidth_ = 1;
  float endWidth_ = 1;
  float widthMultiplier_ = 1;
  std::vector<Vector3> points_;
  Ref<Mesh> mesh_;
};

}  // namespace kelt
