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

  /// How the shadow maps of a light that casts shadows are fitted to the view: tightly to each frame's view, or to a
  /// sphere around it on whole texels, so that shadow edges hold still while the camera turns.
  static inline ShadowProjection shadowProjection = ShadowProjection::StableFit;
  /// Shadow maps that the view's depth is split into: 0 and 1 mean one, and more than 4 means 4.
  static inline int shadowCascades = 2;
  /// How far in front of the camera shadows reach, in world units.
  static inline float shadowDistance = 40;
};

}  // namespace kelt
