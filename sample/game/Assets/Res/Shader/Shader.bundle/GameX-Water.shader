// Level, rippling water that shows what a FlatMirror reflects, or without one the colour of the fog. The vertex colour's
// alpha fades it out towards a shore.
@shader GameX/Water
@queue Transparent-100
@tag RenderType Transparent
@blend SrcAlpha OneMinusSrcAlpha One OneMinusSrcAlpha
@zwrite Off
@property _Color color 0.03 0.36 0.5 0.85
@property _Reflectivity float 0.3
@property _WaveLength float 2.5
@property _WaveHeight float 1
@property _WaveSpeed float 1
VARYING vec3 vWorld;
@include /Shaders/lighting.glsl
@include /Shaders/mirror.glsl

@vertex
void main() {
  gl_Position = ClipPosition();
  vWorld = WorldPosition();
  vColor = aColor * _Color;
  PlaceMirror();
}

@fragment
// Each wave is shorter than the last, turned against it and bent by it, so that no pattern shows.
vec2 Slope(vec2 place) {
  const mat2 kTurn = mat2(-0.737, 0.676, -0.676, -0.737);
  vec2 direction = vec2(0.8, 0.6), slope = vec2(0.0);
  float frequency = 6.2832 / _WaveLength, pixel = length(fwidth(place));
  for (int i = 0; i < 6; ++i) {
    float wave = cos(dot(place, direction) * frequency + kelt_Time * _WaveSpeed * sqrt(frequency));
    // Waves finer than the pixels would only sparkle.
    slope += direction * wave * (1.0 - smoothstep(0.7, 2.5, frequency * pixel));
    place += direction * wave * 0.45 / frequency;
    direction = kTurn * direction;
    frequency *= 1.43;
  }
  return slope * 0.05 * _WaveHeight;
}

void main() {
  vec2 slope = Slope(vWorld.xz);
  vec3 normal = normalize(vec3(-slope.x, 1.0, -slope.y)), toEye = DirectionToEye(vWorld);
  vec2 shift = (mat3(kelt_View) * vec3(slope.x, 0.0, slope.y)).xy * 0.7 / max(vMirror.w, 6.0);
  vec3 reflected = HasReflection() ? Reflection(shift) : kelt_FogColor;

  float mirrored = mix(_Reflectivity, 1.0, pow(Grazing(normal, toEye), 2.5));
  float glint = 0.8 * pow(max(dot(normal, normalize(kelt_LightDirection.xyz + toEye)), 0.0), 1500.0);
  vec3 color = mix(vColor.rgb * Lambert(normal), reflected, mirrored) + kelt_LightColor * glint;
  float alpha = mix(vColor.a, min(vColor.a / max(_Color.a, 1e-3), 1.0), min(mirrored + glint, 1.0));
  fragColor = vec4(ApplyFog(color, vWorld), alpha);
}
