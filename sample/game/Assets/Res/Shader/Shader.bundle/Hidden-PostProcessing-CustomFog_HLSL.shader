@shader Hidden/PostProcessing/CustomFog_HLSL
@include /Shaders/height_fog.glsl
@property _MainTex texture black
@property _FogTex texture black
@property _FogColor color 1 1 1 1
@property _FogHeightDensity float 0.2
@property _FogHeightStart float 10
@property _FogHeightEnd float 12
uniform mat4 _ViewProjectionInverseMatrix;
uniform sampler2D _CameraDepthTexture;

@pass // The fog's colour, and in alpha how much of the picture it hides.
@fragment
vec3 WorldAt(float depth) {
  vec4 world = _ViewProjectionInverseMatrix * vec4(vec3(vUV, depth) * 2.0 - 1.0, 1.0);
  return world.xyz / world.w;
}

void main() {
  vec3 surface = WorldAt(texture(_CameraDepthTexture, vUV).r);
  float fog = FogBetween(WorldAt(0.0), surface, _FogHeightStart, _FogHeightEnd - _FogHeightStart);
  fragColor = vec4(_FogColor.rgb, _FogColor.a * (1.0 - exp(-_FogHeightDensity * fog)));
}

@pass
@fragment
void main() {
  vec4 picture = texture(_MainTex, vUV), fog = texture(_FogTex, vUV);
  fragColor = vec4(mix(picture.rgb, fog.rgb, fog.a), picture.a);
}
