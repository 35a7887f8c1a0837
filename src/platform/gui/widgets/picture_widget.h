#pragma once

#include "platform/gui/widgets/widget.h"

namespace kelt {

/// What sprites and texture widgets share: the ways of fitting a picture into the rectangle.
class PictureWidget : public Widget {
 public:
  /// A sliced picture keeps the size of its border and stretches the rest.
  enum class DrawMode { Simple, Sliced };

  DrawMode drawMode() const { return drawMode_; }
  void SetDrawMode(DrawMode mode) { Change(drawMode_, mode); }

 protected:
  /// Adds the part `uv` of the texture, which is `size` pixels large and has a `border` as an atlas sprite does.
  void FillPicture(QuadList& quads, const Rect& uv, Vector2 size, Vector4 border) const;

 private:
  DrawMode drawMode_ = DrawMode::Simple;
};

}  // namespace kelt
