#include "platform/gfx/post/antialiasing/subpixel_morphological_antialiasing.h"

namespace kelt {

void SubpixelMorphologicalAntialiasing::Render(PostProcessRenderContext& /*context*/) {}

void SubpixelMorphologicalAntialiasing::Release() {}

}  // namespace kelt
