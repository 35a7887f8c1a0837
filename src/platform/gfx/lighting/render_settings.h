#pragma once

#include <vector>

#include "platform/gfx/shading/material.h"
#include "platform/world/component.h"

namespace kelt {

/// Fog thickens evenly between two distances.
enum class FogMode { Linear = 1 };

/// The surroundings that every camera draws in.
class RenderSettings {
 public:
  static constexpr Color kDefaultAmbientLight = {0.2f, 0.2f, 0.2f};

  static inline Color ambientLight = kDefaultAmbientLight;
  static inline bool fog = false;
  static inline FogMode fogMode = FogMode::Linear;
  static inline Color fogColor = Color::Gray();
  static inline float fogStartDistance = 0;
  static inline float fogEndDistance = 300;
  static inline Ref<Material> skybox;
  static inline std::vector<Ref<Texture>> lightmaps;
};

struct LightingValues {
  Color ambientLight = RenderSettings::kDefaultAmbientLight;
  bool fog = false;
  Color fogColor = Color::Gray();
  float fogStartDistance = 0;
  float fogEndDistance = 300;
  Ref<Material> skybox;
  std::vector<Ref<Texture>> lightmaps;

  /// Copies them to the RenderSettings.
  void Apply() const;
};

/// A scene's own RenderSettings. They are put in force when it is enabled, and taken back when it is disabled.
class SceneLighting final : public Component, public LightingValues {
 private:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace kelt
