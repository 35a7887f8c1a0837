#pragma once

#include "platform/gfx/textures/render_texture.h"

// Scripts set the divisors and counts of the image effects, so these take any number.

namespace kelt {

/// More rounds of blurring change nothing that can be seen, and would stall the frame.
inline constexpr int kMaxBlurRounds = 32;

/// A temporary without depth, of the image's size over `divisor`. The divisor and each side are at least 1.
ScopedTarget ShrunkTarget(const Texture& image, int divisor, RenderTextureFormat format = RenderTextureFormat::Default);
/// The divisor that shifts a size right by that many bits.
int DivisorOfShift(int bits);

/// Makes a target transparent. One from the pool holds whatever its last user drew.
void ClearTarget(const Ref<RenderTexture>& target);

}  // namespace kelt
