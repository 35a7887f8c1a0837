#pragma once

#include <string_view>

namespace kelt {

class PropertyBlock;
struct PostProcessRenderContext;

/// GLSL for the effects that read the camera's depth, to go before a shader's first pass. It gives `DepthAt(uv)`,
/// `IsSky(depth)`, `TexelCentre(uv)`, `ViewAt(uv[, depth])` (the view-space position, the camera looking down -z),
/// `NormalAt(uv, view)` (rebuilt from the depth of the neighbours), `ToEye(view)`, `ProjectToUV(view)` and
/// `Noise(pixel)`.
extern const std::string_view kViewFromDepthGlsl;

/// Sets the values that `kViewFromDepthGlsl` reads, for this frame's camera.
void SetViewFromDepth(PropertyBlock& values, const PostProcessRenderContext& context);

}  // namespace kelt
