#include "platform/gui/controls/progress_bar.h"

#include <cmath>
#include <utility>

#include "platform/gui/widgets/ui_space.h"
#include "platform/gui/widgets/widget.h"

namespace kelt {

void ProgressBar::SetValue(float value) {
  value = std::isnan(value) ? 0 : Clamp01(value);
  if (steps > 1) {
    const float intervals = static_cast<float>(steps - 1);
    value = std::round(value * intervals) / intervals;
  }
  if (std::exchange(value_, value) == value) return;
  if (isActiveAndEnabled()) Show();
  onChange(value);
}

void ProgressBar::Show() { ShowRange(0, value_, value_); }

void ProgressBar::ShowRange(float from, float to, float thumbAt) {
  if (!foreground) return;
  if (isReversed()) {
    from = 1 - std::exchange(to, 1 - from);
    thumbAt = 1 - thumbAt;
  }
  foreground->SetDrawRegion(isHorizontal() ? Vector4{from, 0, to, 1} : Vector4{0, from, 1, to});
  if (!thumb) return;
  const Vector2 point =
      PointIn(foreground->localRect(), isHorizontal() ? Vector2{thumbAt, 0.5f} : Vector2{0.5f, thumbAt});
  const Matrix4x4 toThumbSpace = RelativeMatrix(foreground->transform(), thumb->parent().get());
  MoveInPlane(*thumb, toThumbSpace.MultiplyPoint3x4({point.x, point.y, 0}).xy());
}

}  // namespace kelt
