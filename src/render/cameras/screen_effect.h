#pragma once

#include <functional>

#include "platform/base/math/color.h"
#include "platform/world/component.h"

namespace kelt {

/// Fades the whole screen to a colour and back, to hide a change of scene.
class ScreenEffect final : public Component {
 public:
  using Callback = std::function<void()>;

  /// Made on first use, and kept across scenes.
  static const Ref<ScreenEffect>& instance();

  /// The colour's alpha is the most that it reaches. `onMiddled` comes after the fade in. Times are scaled seconds, and
  /// a stage without time is left out: with none at all, both callbacks come during the call. Fades may overlap.
  void Fade(Callback onCompleted, Callback onMiddled, Color color, float fadeInTime, float fadeOutTime, float waitTime);
};

}  // namespace kelt
