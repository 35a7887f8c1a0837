/*
 * Smooths jagged edges in a finished picture, using nothing but its pixels. The shader leaves a
 * pixel alone where the luma around it hardly varies. Elsewhere it finds the side with the
 * strongest change, walks both ways along that edge to its ends, and mixes in the neighbour across
 * it, more so near an end: with ends 1 and 5 pixels away the share is 0.5 - 1/6, about 0.33, and
 * midway it is 0. A second measure, for details thinner than a pixel, takes over where it is
 * larger. Render sets the one property and picks the pass.
 */
#include "platform/gfx/post/antialiasing/fast_approximate_antialiasing.h"

#include "platform/gfx/post/uber_pass.h"

namespace kelt {
namespace {

// Pass 0 follows an edge in up to twelve steps that lengthen as they go; pass 1, the fast one, in three. Both fetch
// whole pixels and blend by hand, so that the picture's own filtering does not matter.
constexpr std::string_view kShader = R"(
@property _KeepAlpha float 0

float Luma(vec3 rgb) { return dot(rgb, vec3(0.299, 0.587, 0.114)); }
vec4 Pixel(ivec2 p) { return texelFetch(_MainTex, clamp(p, ivec2(0), textureSize(_MainTex, 0) - 1), 0); }
float LumaAt(ivec2 p) { return Luma(Pixel(p).rgb); }

// How far along `along` the edge between p and p + across keeps the luma of `edgeLuma`, in pixels; `limit` when it
// goes on past the search.
float EdgeEnd(ivec2 p, ivec2 along, ivec2 across, float edgeLuma, float gradient, bool fast, out float endLuma) {
  int distance = 0;
  endLuma = 0.0;
  for (int i = 0; i < (fast ? 3 : 12); ++i) {
    distance += fast ? (1 << i) : (i < 5 ? 1 : i < 10 ? 2 : i < 11 ? 4 : 8);
    ivec2 q = p + along * distance;
    endLuma = 0.5 * (LumaAt(q) + LumaAt(q + across)) - edgeLuma;
    if (abs(endLuma) >= 0.25 * gradient) return float(distance);
  }
  return float(distance + (fast ? 8 : 12));
}

vec4 Antialiased(bool fast) {
  ivec2 p = ivec2(floor(vUV * vec2(textureSize(_MainTex, 0))));
  vec4 centre = Pixel(p);
  float m = Luma(centre.rgb);
  float n = LumaAt(p + ivec2(0, 1)), s = LumaAt(p + ivec2(0, -1));
  float e = LumaAt(p + ivec2(1, 0)), w = LumaAt(p + ivec2(-1, 0));
  float low = min(m, min(min(n, s), min(e, w)));
  float high = max(m, max(max(n, s), max(e, w)));
  float range = high - low;
  if (range < max(fast ? 0.0833 : 0.0312, high * (fast ? 0.166 : 0.125))) return centre;

  float ne = LumaAt(p + ivec2(1, 1)), nw = LumaAt(p + ivec2(-1, 1));
  float se = LumaAt(p + ivec2(1, -1)), sw = LumaAt(p + ivec2(-1, -1));
  // An edge that runs along x changes the luma along y the most, and the other way round.
  float changeAlongY = abs(nw - 2.0 * w + sw) + 2.0 * abs(n - 2.0 * m + s) + abs(ne - 2.0 * e + se);
  float changeAlongX = abs(nw - 2.0 * n + ne) + 2.0 * abs(w - 2.0 * m + e) + abs(sw - 2.0 * s + se);
  bool runsAlongX = changeAlongY >= changeAlongX;
  ivec2 across = runsAlongX ? ivec2(0, 1) : ivec2(1, 0);
  ivec2 along = runsAlongX ? ivec2(1, 0) : ivec2(0, 1);
  float forward = runsAlongX ? n : e, backward = runsAlongX ? s : w;
  float side = forward;
  if (abs(backward - m) > abs(forward - m)) {
    across = -across;
    side = backward;
  }
  float gradient = abs(side - m);
  float edgeLuma = 0.5 * (m + side);

  float endAhead, endBehind;
  float ahead = EdgeEnd(p, along, across, edgeLuma, gradient, fast, endAhead);
  float behind = EdgeEnd(p, -along, across, edgeLuma, gradient, fast, endBehind);
  float nearer = min(ahead, behind);
  float nearerEnd = ahead < behind ? endAhead : endBehind;
  // Only an end where the luma turns towards this pixel's side bounds the run that this pixel is part of.
  bool boundsThisSide = (nearerEnd < 0.0) != (m < edgeLuma);
  float edgeBlend = boundsThisSide ? 0.5 - nearer / (ahead + behind) : 0.0;

  // A feature thinner than a pixel shows as a centre that differs from all around it.
  float average = (2.0 * (n + s + e + w) + ne + nw + se + sw) / 12.0;
  float lone = clamp(abs(average - m) / range, 0.0, 1.0);
  lone = (3.0 - 2.0 * lone) * lone * lone;
  float loneBlend = lone * lone * (fast ? 0.5 : 0.75);

  vec4 blended = mix(centre, Pixel(p + across), max(edgeBlend, loneBlend));
  return vec4(blended.rgb, _KeepAlpha > 0.5 ? centre.a : blended.a);
}

@pass
@fragment
void main() { fragColor = Antialiased(false); }

@pass
@fragment
void main() { fragColor = Antialiased(true); }
)";

}  // namespace

void FastApproximateAntialiasing::Render(PostProcessRenderContext& context) {
  // Made at the first use and kept for later frames.
  if (!shader_) shader_ = StackShader("Hidden/Kelt/PostProcessing/FastApproximateAntialiasing", kShader);
  PropertySheet& sheet = context.propertySheets.Get(shader_);
  // Clears first, so that the draw sees only what is set here.
  sheet.properties.Clear();
  // The shader compares this with 0.5. At 1 the pixel keeps its own alpha, at 0 alpha is blended
  // like the colour.
  sheet.properties.SetFloat("_KeepAlpha", keepAlpha ? 1 : 0);
  context.command.BeginSample("FastApproximateAntialiasing");
  // The number must match the order of the passes in the shader text. Pass 0 looks up to 27 pixels
  // each way and pass 1 up to 7; an edge with no end by then counts as 39 or 15 long. The shader
  // reads the neighbours of the pixel it writes, so source and destination have to be different
  // textures.
  context.command.BlitFullscreenTriangle(context.source, context.destination, sheet, fastMode ? 1 : 0);
  context.command.EndSample("FastApproximateAntialiasing");
}

// Render creates no textures of its own, and draws straight from source to destination.
void FastApproximateAntialiasing::Release() {}

}  // namespace kelt
