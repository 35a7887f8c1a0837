#include "platform/gui/widgets/picture_widget.h"

#include <array>

#include "platform/gui/widgets/ui_space.h"

namespace kelt {
namespace {

// The edges of the three slices along one axis. Borders that do not fit are squeezed.
std::array<float, 4> Cuts(float start, float size, float low, float high) {
  const float squeeze = low + high > size && size > 0 ? size / (low + high) : 1;
  return {start, start + low * squeeze, start + size - high * squeeze, start + size};
}

}  // namespace

void PictureWidget::FillPicture(QuadList& quads, const Rect& uv, Vector2 size, Vector4 border) const {
  const Rect area = drawnRect();
  if (area.width <= 0 || area.height <= 0) return;
  if (drawMode_ != DrawMode::Sliced || size.x <= 0 || size.y <= 0) {
    return quads.push_back({area, PartOf(uv, drawRegion()), color()});
  }

  const Vector2 texel = {uv.width / size.x, uv.height / size.y};
  const auto x = Cuts(area.x, area.width, border.x, border.z);
  const auto y = Cuts(area.y, area.height, border.y, border.w);
  const auto u = Cuts(uv.x, uv.width, border.x * texel.x, border.z * texel.x);
  const auto v = Cuts(uv.y, uv.height, border.y * texel.y, border.w * texel.y);
  for (size_t row = 0; row < 3; ++row) {
    for (size_t column = 0; column < 3; ++column) {
      const Rect slice = {x[column], y[row], x[column + 1] - x[column], y[row + 1] - y[row]};
      if (slice.width <= 0 || slice.height <= 0) continue;
      Rect part = {u[column], v[row], u[column + 1] - u[column], v[row + 1] - v[row]};
      // The stretched slices keep half a texel from the border, whose colour would otherwise be smeared into them.
      if (column == 1) part = {part.x + texel.x / 2, part.y, part.width - texel.x, part.height};
      if (row == 1) part = {part.x, part.y + texel.y / 2, part.width, part.height - texel.y};
      quads.push_back({slice, part, color()});
    }
  }
}

}  // namespace kelt
