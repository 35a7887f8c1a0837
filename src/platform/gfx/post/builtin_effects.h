#pragma once

#include "platform/gfx/post/effect_settings.h"

// The stack's own effects. Profiles store them, volumes blend them and scripts switch them, but they draw nothing.

namespace kelt {

struct AmbientOcclusion final : PostProcessEffectSettings {
  Parameter<float> intensity{this, 0};
  Parameter<Color> color{this, Color::Black()};
};

struct AutoExposure final : PostProcessEffectSettings {
  Parameter<float> minLuminance{this, 0};
  Parameter<float> maxLuminance{this, 0};
};

struct Bloom final : PostProcessEffectSettings {
  Parameter<float> intensity{this, 0};
  Parameter<float> threshold{this, 1};
  Parameter<Color> color{this, Color::White()};
  Parameter<bool> fastMode{this, false};
};

struct ChromaticAberration final : PostProcessEffectSettings {
  Parameter<float> intensity{this, 0};
};

enum class GradingMode { LowDefinitionRange, HighDefinitionRange };

struct ColorGrading final : PostProcessEffectSettings {
  Parameter<GradingMode> gradingMode{this, GradingMode::HighDefinitionRange};
  Parameter<float> temperature{this, 0};
  Parameter<float> tint{this, 0};
  Parameter<float> saturation{this, 0};
  Parameter<float> contrast{this, 0};
};

struct DepthOfField final : PostProcessEffectSettings {
  Parameter<float> focusDistance{this, 10};
  Parameter<float> aperture{this, 5.6f};
};

struct Grain final : PostProcessEffectSettings {
  Parameter<float> intensity{this, 0};
};

struct LensDistortion final : PostProcessEffectSettings {
  Parameter<float> intensity{this, 0};
};

struct MotionBlur final : PostProcessEffectSettings {
  Parameter<float> shutterAngle{this, 270};
};

struct ScreenSpaceReflections final : PostProcessEffectSettings {
  Parameter<float> maximumDistance{this, 100};
};

struct Vignette final : PostProcessEffectSettings {
  Parameter<float> intensity{this, 0};
  Parameter<Color> color{this, Color::Black()};
};

}  // namespace kelt
