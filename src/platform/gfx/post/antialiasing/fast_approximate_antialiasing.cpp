#include "platform/gfx/post/antialiasing/fast_approximate_antialiasing.h"

namespace kelt {

void FastApproximateAntialiasing::Render(PostProcessRenderContext& /*context*/) {}

void FastApproximateAntialiasing::Release() {}

}  // namespace kelt
