#pragma once

#include "platform/base/math/color.h"
#include "platform/world/component.h"

namespace kelt {

class Material;

/// Fades the whole screen to a colour and back, with the game's shader "Plane/NozTest".
class AutoFade final : public Component {
 public:
  /// Makes one when there is none.
  static const Ref<AutoFade>& instance();
  static bool isFading() { return instance()->fade_.running(); }
  /// Ignored while a fade runs. Times are scaled seconds, and the colour's alpha is not used.
  static void FadeInOut(float fadeOutTime, float fadeInTime, Color color);

 private:
  void OnCreate() override;
  void OnDestroy() override;

  Task Fade(float fadeOutTime, float fadeInTime, Color color);
  void DrawQuad(Color color, float alpha);

  Ref<Material> _material;
  TaskHandle fade_;
};

}  // namespace kelt
