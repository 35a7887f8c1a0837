@shader ImageEffect/UIBloomEffect
@include /Shaders/glow.glsl
@property _MainTex texture black
@property _BlurTex texture black
@property _BlurTexTemp texture black
@property _colorThreshold color 0 0 0 1
@property _samplerScale float 1
@property _bloomFactor float 1
@property _CameraColor color 0 0 0 0

@pass // Threshold. A transparent background does not glow.
@fragment
void main() {
  vec4 picture = texture(_MainTex, vUV);
  fragColor = vec4(max(picture.rgb - _colorThreshold.rgb, 0.0) * clamp(picture.a, 0.0, 1.0), 1.0);
}

@pass // Blur
@fragment
void main() {
  vec2 d = 1.5 * _MainTex_TexelSize.xy * _samplerScale;
  vec4 sum = vec4(0);
  for (int i = 0; i < 9; ++i) {
    vec2 tap = vec2(i % 3, i / 3) - 1.0;
    sum += texture(_MainTex, vUV + tap * d) * (2.0 - abs(tap.x)) * (2.0 - abs(tap.y));
  }
  fragColor = sum / 16.0;
}

@pass // Combine. Where the glow makes a transparent background opaque, that background's colour must not show.
@fragment
void main() {
  vec4 picture = texture(_MainTex, vUV);
  picture.rgb = max(picture.rgb - _CameraColor.rgb * (1.0 - _CameraColor.a) * max(1.0 - picture.a, 0.0), 0.0);
  fragColor = AddGlow(picture, texture(_BlurTex, vUV).rgb * _bloomFactor);
}

@pass // Accumulate
@fragment
void main() { fragColor = texture(_MainTex, vUV) + texture(_BlurTexTemp, vUV); }
