@shader ImageEffect/RadialBlurShader
@property _MainTex texture black
@property _BlurTex texture black
@property _BlurCenter vector 0.5 0.5 0 0
@property _BlurFactor float 0.1
@property _LerpFactor float 0.5

@pass // Smears each pixel over that fraction of its way to the centre.
@fragment
void main() {
  const int kSamples = 12;
  vec2 stride = (_BlurCenter.xy - vUV) * _BlurFactor / float(kSamples - 1);
  vec4 sum = vec4(0);
  for (int i = 0; i < kSamples; ++i) sum += texture(_MainTex, vUV + stride * float(i));
  fragColor = sum / float(kSamples);
}

@pass // The centre stays sharp. Half a picture away from it the blur counts by _LerpFactor.
@fragment
void main() {
  float weight = clamp(2.0 * distance(vUV, _BlurCenter.xy) * _LerpFactor, 0.0, 1.0);
  fragColor = mix(texture(_MainTex, vUV), texture(_BlurTex, vUV), weight);
}
