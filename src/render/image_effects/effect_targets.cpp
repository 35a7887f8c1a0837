/*
 * Sizes, makes and clears the temporary targets of the image effects.
 */
#include "render/image_effects/effect_targets.h"

#include <algorithm>

#include "platform/gfx/graphics.h"

namespace kelt {

ScopedTarget ShrunkTarget(const Texture& image, int divisor, RenderTextureFormat format) {
  // A side of 1920 over 2 gives 960; 5 over 8 would give 0 and becomes 1.
  const auto shrunk = [&](int side) { return std::max(side / std::max(divisor, 1), 1); };
  return {shrunk(image.width()), shrunk(image.height()), 0, format};
}

// 3 bits give 8. Above 30 the shift would no longer fit a positive int.
int DivisorOfShift(int bits) { return 1 << std::clamp(bits, 0, 30); }

void ClearTarget(const Ref<RenderTexture>& target) {
  Graphics::SetActiveTarget(target);
  Graphics::Clear(false, true);
}

}  // namespace kelt
