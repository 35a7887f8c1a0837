#pragma once

#include <string>

#include "platform/gui/immediate_gui.h"
#include "platform/world/component.h"

namespace kelt {

/// Shows the frame rate, its average and the memory in use, in the upper left corner.
class ShowFPS final : public Component, public ImmediateGuiHandler {
 public:
  /// The mean of all measurements, with two decimals.
  std::string getAvgFps() const;
  /// What the meter shows.
  std::string text() const;

  /// The real seconds that a measurement covers, at least.
  float updateInterval = 0.5f;

 private:
  void Start() override;
  void Update() override;
  void OnGUI() override;

  double lastInterval = 0;
  int frames = 0;
  float currFPS = 0;
  /// The number of measurements, and their sum.
  int totalFrames = 0;
  float totalFPS = 0;
  float avgFPS = 0;
};

}  // namespace kelt
