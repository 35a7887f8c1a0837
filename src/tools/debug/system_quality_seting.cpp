/*
 * Draws a debug panel at fixed places on the screen. `state` says whether it is folded away, and
 * `quality_type` which list of choices is open, one at a time. A click on a choice applies it to
 * the quality settings, stores its text for the info lines and closes the list.
 */
#include "tools/debug/system_quality_seting.h"

#include "platform/gfx/lighting/quality_settings.h"

namespace kelt {
namespace {

constexpr float kRowHeight = 25;
constexpr float kButtonStep = 30;

bool Button(float x, float y, std::string_view text) { return ImmediateGui::Button({x, y, 150, kRowHeight}, text); }

}  // namespace

void SystemQualitySeting::OnGUI() {
  if (state == State::Collapsed) {
    if (Button(0, 0, "显示debug")) state = State::Open;
    return;
  }
  // Takes effect at the next call; the rest of the panel is still drawn in this one. The open list
  // is remembered while the panel is folded.
  if (Button(0, 0, "隐藏debug")) state = State::Collapsed;
  DrawMenuButtons();
  // Comes after the menu buttons, so a list opens in the same call as the click.
  DrawOpenMenu();
  DrawInfo();
}

void SystemQualitySeting::DrawMenuButtons() {
  if (Button(0, 110, "shadows Projection")) quality_type = Menu::Projection;
  if (Button(0, 140, "shadows Cascades")) quality_type = Menu::Cascades;
  if (Button(0, 170, "shadows distance")) quality_type = Menu::Distance;
  if (Button(0, 200, "Levels ")) quality_type = Menu::Levels;
}

void SystemQualitySeting::DrawOpenMenu() {
  switch (quality_type) {
    case Menu::None:
      return;
    case Menu::Projection:
      return DrawChoices({"Close Fit", "Stable Fit"}, Projection, [](int index) {
        QualitySettings::shadowProjection = index == 0 ? ShadowProjection::CloseFit : ShadowProjection::StableFit;
      });
    case Menu::Cascades:
      // The index maps to the number of cascades: 0, 1 and 2 give 0, 2 and 4.
      return DrawChoices({"No Cascades", "TWO Cascades", "Four Cascades"}, Cascades,
                         [](int index) { QualitySettings::shadowCascades = 2 * index; });
    case Menu::Distance:
      // The texts must stay in step with the formula: index 2 shows "150" and sets 130 + 20 = 150.
      return DrawChoices({"130", "140", "150", "160", "170"}, Distance,
                         [](int index) { QualitySettings::shadowDistance = static_cast<float>(130 + 10 * index); });
    case Menu::Levels:
      // The names come from the settings themselves, so an index in the list is also the level.
      return DrawChoices(QualitySettings::names(), Levels,
                         [](int index) { QualitySettings::SetQualityLevel(index, true); });
  }
}

void SystemQualitySeting::DrawChoices(const std::vector<std::string>& choices, std::string& chosen,
                                      const std::function<void(int)>& apply) {
  for (int index = 0; index < std::ssize(choices); ++index) {
    // Buttons are 25 high and 30 apart: the first three stand at 50, 80 and 110.
    if (!Button(200, 50 + kButtonStep * static_cast<float>(index), choices[index])) continue;
    apply(index);
    chosen = choices[index];
    // Closes the list from the next call on. The loop still draws the remaining choices.
    quality_type = Menu::None;
  }
}

void SystemQualitySeting::DrawInfo() const {
  const std::string lines[] = {
      "Shadows: Hard and Sort Shadows",    "Shadows Resolution: Very Hight Resolution",
      "shadows Projection: " + Projection, "shadows Cascades: " + Cascades,
      "shadows Distance: " + Distance,     "Levels: " + Levels,
  };
  // Below the menu buttons, the last of which ends at 225.
  Rect area = {0, 250, 300, kRowHeight};
  for (const std::string& line : lines) {
    ImmediateGui::Label(area, line);
    area.y += kRowHeight;
  }
}

}  // namespace kelt
