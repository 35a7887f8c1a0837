// Reading the maps of the two shadow cameras. Each function gives the share of the main light that reaches a point.

@keywords USE_SCENE_SHADOW_MAP USE_ROLE_SHADOW_MAP
@property _ShadowTexture texture black
@property _RoleShadowTexture texture white
uniform mat4 _LightViewProjection, _RoleLightViewProjection;
uniform float _ShadowStrength, _RoleShadowStrength;

// The role's map is a depth texture. The scene's is a colour one: depth in red and green, and alpha 0 where it is empty.
float CasterDepth(vec4 texel, bool isColor) {
  return !isColor ? texel.r : texel.a > 0.5 ? texel.r + texel.g / 255.0 : 2.0;
}

// How much of a point in the map's space is hidden. Nine texels, weighted so that an edge stays smooth as it moves.
float Occlusion(sampler2D map, bool isColor, vec3 point) {
  ivec2 size = textureSize(map, 0);
  vec2 place = point.xy * vec2(size), f = fract(place);
  vec2 weights[3] = vec2[](0.5 * (1.0 - f) * (1.0 - f), 0.5 + f * (1.0 - f), 0.5 * f * f);
  float hidden = 0.0;
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 3; ++x) {
      vec4 texel = texelFetch(map, clamp(ivec2(place) + ivec2(x - 1, y - 1), ivec2(0), size - 1), 0);
      hidden += weights[x].x * weights[y].y * float(CasterDepth(texel, isColor) < point.z);
    }
  }
  return hidden;
}

vec3 InMap(mat4 lightViewProjection, vec3 world) { return (lightViewProjection * vec4(world, 1.0)).xyz * 0.5 + 0.5; }

float SceneShadow(vec3 world) {
#ifdef USE_SCENE_SHADOW_MAP
  vec3 point = InMap(_LightViewProjection, world);
  vec2 edge = min(point.xy, 1.0 - point.xy);
  float inside = smoothstep(0.0, 0.08, min(edge.x, edge.y));
  if (inside > 0.0) return 1.0 - _ShadowStrength * inside * Occlusion(_ShadowTexture, true, point);
#endif
  return 1.0;
}

float RoleShadow(vec3 world, vec3 normal) {
#ifdef USE_ROLE_SHADOW_MAP
  // A surface is read a few texels above itself, or it would lie in its own shadow.
  mat4 rows = transpose(_RoleLightViewProjection);
  vec2 texel = 2.0 * _RoleShadowTexture_TexelSize.xy / vec2(length(rows[0].xyz), length(rows[1].xyz));
  vec3 point = InMap(_RoleLightViewProjection, world + normal * 2.5 * min(max(texel.x, texel.y), 0.05));
  if (point.xy == clamp(point.xy, 0.0, 1.0)) {
    return 1.0 - _RoleShadowStrength * Occlusion(_RoleShadowTexture, false, vec3(point.xy, min(point.z - 0.002, 1.0)));
  }
#endif
  return 1.0;
}
