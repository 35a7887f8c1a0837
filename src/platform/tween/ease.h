#pragma once

namespace kelt {

/// How a tween's value follows its time. Scripts use these numbers.
enum class Ease {
  Linear = 1,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InElastic,
  OutElastic,
  InOutElastic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
};

/// Exactly 0 at `t` = 0 and 1 at `t` = 1. In between, the elastic and back forms overshoot.
float EvaluateEase(Ease ease, float t);

}  // namespace kelt
