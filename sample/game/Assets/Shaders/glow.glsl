// What the blooms share.

float Peak(vec3 color) { return max(color.r, max(color.g, color.b)); }

// Adds light that approaches white instead of clipping at it. Around a model in a UI texture, where the picture is
// transparent, the glow brings its own opacity.
vec4 AddGlow(vec4 picture, vec3 glow) {
  vec3 light = 1.0 - exp(-max(glow, 0.0));
  return picture + max(1.0 - picture, 0.0) * vec4(light, sqrt(Peak(light)));
}
