#pragma once

#include "platform/gui/widgets/picture_widget.h"

namespace kelt {

/// Shows a texture of its own, or what a camera renders. Without one it shows nothing, unless it is `solid`.
class TextureWidget : public PictureWidget {
 public:
  Ref<Texture> mainTexture() const override;
  const Ref<Texture>& texture() const { return texture_; }
  void SetMainTexture(const Ref<Texture>& texture);
  /// The part of the texture that is shown. Beyond 0 and 1 the texture's own wrapping applies.
  Rect uvRect() const { return uvRect_; }
  void SetUvRect(Rect uv) { Change(uvRect_, uv); }
  /// For slicing, in pixels: left, bottom, right and top.
  Vector4 border() const { return border_; }
  void SetBorder(Vector4 border) { Change(border_, border); }
  /// Shows the plain colour while there is no texture.
  bool solid() const { return solid_; }
  void SetSolid(bool solid) { Change(solid_, solid); }

 protected:
  void Fill(QuadList& quads) override;

 private:
  Ref<Texture> texture_;
  Rect uvRect_ = {0, 0, 1, 1};
  Vector4 border_;
  bool solid_ = false;
};

}  // namespace kelt
