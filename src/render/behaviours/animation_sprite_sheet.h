#pragma once

#include "render/behaviours/material_animation.h"

namespace kelt {

/// Plays the main texture as a sheet of cells, from the upper left and row by row. The cell follows the game's time, so
/// sheets with one rate run in step.
class AnimationSpriteSheet final : public MaterialAnimation {
 public:
  /// The columns and the rows.
  int uvX = 4;
  int uvY = 2;
  float fps = 30;

 private:
  void Update() override;
};

}  // namespace kelt
