/*
 * Copies the lighting of the most recently enabled scene that is still enabled into the static
 * RenderSettings.
 */
#include "platform/gfx/lighting/render_settings.h"

namespace kelt {
namespace {

std::vector<const SceneLighting*> enabledLightings;

}  // namespace

void SceneLighting::OnEnable() {
  enabledLightings.push_back(this);
  Apply();
}

void SceneLighting::OnDisable() {
  std::erase(enabledLightings, this);
  // A fresh LightingValues holds the defaults, so the last one to go resets the settings,
  // including any that were assigned directly.
  if (enabledLightings.empty()) return LightingValues().Apply();
  enabledLightings.back()->Apply();
}

void LightingValues::Apply() const {
  RenderSettings::ambientLight = ambientLight;
  RenderSettings::fog = fog;
  RenderSettings::fogColor = fogColor;
  RenderSettings::fogStartDistance = fogStartDistance;
  RenderSettings::fogEndDistance = fogEndDistance;
  RenderSettings::skybox = skybox;
  RenderSettings::lightmaps = lightmaps;
}

}  // namespace kelt
