#pragma once

#include "platform/reflect/ref.h"

namespace kelt {

class Shader;

/// Draws, for each pixel that a renderer which moved shows, how far that point moved across the picture since the frame
/// before: in texture coordinates, with 1 in alpha, over a target cleared to nothing. What the camera's depth texture
/// does not show at a pixel is left out, so the texture must be bound as it is while the view draws.
const Ref<Shader>& MotionVectorShader();

}  // namespace kelt
