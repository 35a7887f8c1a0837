#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/gui/immediate_gui.h"
#include "platform/world/component.h"

namespace kelt {

/// A panel that folds away, for trying out the shadow settings and the quality levels.
class SystemQualitySeting final : public Component, public ImmediateGuiHandler {
 public:
  /// The last choices made here. They are not read from the settings.
  std::string Projection = "Stable Fit";
  std::string Cascades = "Four Cascades";
  std::string Distance = "150";
  std::string Levels = "Fastest";

 private:
  enum class State { Collapsed = 1, Open = 2 };
  enum class Menu { None = 0, Projection = 3, Cascades = 4, Distance = 5, Levels = 6 };

  void OnGUI() override;
  void DrawMenuButtons();
  void DrawOpenMenu();
  /// A click stores the choice's text in `chosen`, and gives its index to `apply`.
  void DrawChoices(const std::vector<std::string>& choices, std::string& chosen, const std::function<void(int)>& apply);
  void DrawInfo() const;

  State state = State::Collapsed;
  Menu quality_type = Menu::None;
};

}  // namespace kelt
