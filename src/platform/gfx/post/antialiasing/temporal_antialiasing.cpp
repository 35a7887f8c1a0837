#include "platform/gfx/post/antialiasing/temporal_antialiasing.h"

namespace kelt {

void TemporalAntialiasing::ConfigureJitteredProjection(PostProcessRenderContext& /*context*/, Camera& /*camera*/) {}

void TemporalAntialiasing::ResetProjection(Camera& /*camera*/) {}

void TemporalAntialiasing::Render(PostProcessRenderContext& /*context*/) {}

void TemporalAntialiasing::Release() {}

}  // namespace kelt
