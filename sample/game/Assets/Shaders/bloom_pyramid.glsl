// The filters of a bloom that blurs down a pyramid of targets and up again. They work in linear light. The targets may
// have only eight bits, so they hold its square root, and a mean of the levels rather than their sum.
@include glow.glsl
@property _MainTex texture black
@property _BloomTex texture black
@property _BlurSize float 1

vec3 Light(sampler2D image, vec2 uv) {
  vec3 stored = texture(image, uv).rgb;
  return stored * stored;
}
vec4 Stored(vec3 light) { return vec4(sqrt(max(light, 0.0)), 1.0); }

// The part of `light` above the threshold. It sets in gradually, from `knee` below it.
vec3 Above(vec3 light, float threshold, float knee) {
  float peak = Peak(light);
  float soft = clamp(peak - threshold + knee, 0.0, 2.0 * knee);
  return light * max(soft * soft / (4.0 * knee + 1e-5), peak - threshold) / max(peak, 1e-4);
}

vec3 Corners(vec2 uv, vec2 d) {
  return Light(_MainTex, uv + d) + Light(_MainTex, uv - d) + Light(_MainTex, uv + vec2(d.x, -d.y)) +
         Light(_MainTex, uv - vec2(d.x, -d.y));
}
vec3 Sides(vec2 uv, vec2 d) {
  return Light(_MainTex, uv + vec2(d.x, 0)) + Light(_MainTex, uv - vec2(d.x, 0)) + Light(_MainTex, uv + vec2(0, d.y)) +
         Light(_MainTex, uv - vec2(0, d.y));
}

// The four pixels under one of the first level, each thresholded by itself so that small highlights do not flicker.
vec3 Prefiltered(vec2 uv, float threshold, float knee, float limit) {
  vec3 sum = vec3(0);
  for (int i = 0; i < 4; ++i) {
    vec2 corner = vec2(i % 2, i / 2) - 0.5;
    sum += Above(min(Light(_MainTex, uv + corner * _MainTex_TexelSize.xy), limit), threshold, knee);
  }
  return sum / 4.0;
}

vec3 Downsampled(vec2 uv) {
  return (2.0 * Light(_MainTex, uv) + Corners(uv, _MainTex_TexelSize.xy * _BlurSize)) / 6.0;
}

// The smaller level under a tent filter, mixed with this level's own picture in _BloomTex.
vec3 Upsampled(vec2 uv, float scale) {
  const float kScatter = 0.7;
  vec2 d = _MainTex_TexelSize.xy * _BlurSize * scale;
  vec3 wide = (4.0 * Light(_MainTex, uv) + 2.0 * Sides(uv, d) + Corners(uv, d)) / 16.0;
  return mix(Light(_BloomTex, uv), wide, kScatter);
}

// The picture in _MainTex with `glow`, which is linear light, added.
vec4 Combined(vec2 uv, vec3 glow) {
  vec4 picture = texture(_MainTex, uv);
  vec4 lit = AddGlow(vec4(picture.rgb * picture.rgb, picture.a), glow);
  return vec4(sqrt(lit.rgb), lit.a);
}
