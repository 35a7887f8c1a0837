/*
 * Holds a table of quality levels and copies the chosen row into the public static settings.
 */
#include "platform/gfx/lighting/quality_settings.h"

#include <algorithm>

namespace kelt {
namespace {

struct QualityLevel {
  const char* name;
  int pixelLightCount;
  int antiAliasing;
  int shadowCascades;
  float shadowDistance;
};

// A row's index is its level number. Row 3 repeats the initial values in the header (2, 0, 2, 40),
// so change both together.
constexpr QualityLevel kLevels[] = {
    {"Fastest", 0, 0, 0, 15}, {"Fast", 0, 0, 0, 20},      {"Simple", 1, 0, 0, 20},
    {"Good", 2, 0, 2, 40},    {"Beautiful", 3, 2, 2, 70}, {"Fantastic", 4, 4, 4, 150},
};

// The level that the initial values belong to.
int currentLevel = 3;

}  // namespace

std::vector<std::string> QualitySettings::names() {
  std::vector<std::string> names;
  for (const QualityLevel& level : kLevels) names.emplace_back(level.name);
  return names;
}

int QualitySettings::GetQualityLevel() { return currentLevel; }

void QualitySettings::SetQualityLevel(int level, bool applyExpensiveChanges) {
  // With six rows, 9 becomes 5 and -1 becomes 0.
  currentLevel = std::clamp(level, 0, static_cast<int>(std::size(kLevels)) - 1);
  const QualityLevel& values = kLevels[currentLevel];
  pixelLightCount = values.pixelLightCount;
  shadowCascades = values.shadowCascades;
  shadowDistance = values.shadowDistance;
  // The level number changes even when this is skipped: going from 3 to 5 without expensive
  // changes leaves antiAliasing at 0, not 4.
  if (applyExpensiveChanges) antiAliasing = values.antiAliasing;
}

}  // namespace kelt
