/*
 * Picks a cell from the game time and shows it by shifting and scaling the main texture.
 */
#include "render/behaviours/animation_sprite_sheet.h"

#include <cmath>

#include "platform/base/time.h"
#include "platform/gfx/shading/material.h"

namespace kelt {

void AnimationSpriteSheet::Update() {
  if (uvX == 0 || uvY == 0 || !material()) return;
  const float columns = static_cast<float>(uvX), rows = static_cast<float>(uvY);
  const float index = std::fmod(std::trunc(Time::time() * fps), columns * rows);
  const float uIndex = std::fmod(index, columns), vIndex = std::trunc(index / columns);
  const Vector2 size = {1 / columns, 1 / rows};
  // Texture v runs upwards, hence the 1 - size.y for the top row. With 4 by 2 cells, index 5 is
  // column 1 of row 1, at offset (0.25, 0).
  material()->SetMainTextureOffset({size.x * uIndex, 1 - size.y - size.y * vIndex});
  material()->SetMainTextureScale(size);
}

}  // namespace kelt
