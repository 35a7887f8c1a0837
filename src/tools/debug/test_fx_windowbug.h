#pragma once

#include <string_view>

#include "platform/base/math/geometry.h"
#include "platform/world/component.h"

namespace kelt {

/// A button for the overlays of test scenes. The component itself does nothing.
class Test_FX_windowbug final : public Component {
 public:
  /// Whether it was clicked. Without `bEnable` it is greyed, and cannot be.
  static bool GUIButton1(Rect pos, std::string_view content, bool bEnable);
};

}  // namespace kelt
