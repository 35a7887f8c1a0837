#pragma once

#include <string>
#include <vector>

namespace kelt {

enum class ShadowProjection { CloseFit, StableFit };

class QualitySettings {
 public:
  /// From "Fastest" to "Fantastic".
  static std::vector<std::string> names();
  static int GetQualityLevel();
  /// Sets the values below to the level's; `antiAliasing` only with `applyExpensiveChanges`. The level is clamped.
  static void SetQualityLevel(int level, bool applyExpensiveChanges = true);

  /// With 0, lit shaders light each vertex instead of each pixel.
  static inline int pixelLightCount = 2;
  /// Samples for each pixel of the screen; 0 or 1 for no multisampling.
  static inline int antiAliasing = 0;

  /// Kept for scripts and tools: Kelt has no shadow maps of its own.
  static inline ShadowProjection shadowProjection = ShadowProjection::StableFit;
  static inline int shadowCascades = 2;
  static inline float shadowDistance = 40;
};

}  // namespace kelt
