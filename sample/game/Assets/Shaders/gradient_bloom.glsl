// The passes of the gradient blooms: a gray mask of the glowing layers is blurred, tinted and added to the picture.
@include glow.glsl
@include gaussian.glsl
@property _Bloom texture black
@property _Strength float 0.01
@property _BlurStrength float 1
@property _BloomFactor float 1
@property _BloomColor color 1 1 1 1
@property _BloomColor2 color 0 0 1 1
@property _ColorPos float 0
@property _FlowSpeed float 0

@pass // Extract what is brighter than _Strength.
@fragment
void main() { fragColor = vec4(clamp(Peak(texture(_MainTex, vUV).rgb) - _Strength, 0.0, 1.0)); }

@pass
@fragment
void main() { fragColor = Gaussian(vUV, vec2(0, 1)) * _BlurStrength; }

@pass
@fragment
void main() { fragColor = Gaussian(vUV, vec2(1, 0)); }

@pass // Combine. At rest the first colour is at the bottom and the second at the top.
@fragment
void main() {
  float phase = vUV.y - _ColorPos - mod(_FlowSpeed * kelt_Time, 2.0);
  vec4 tint = mix(_BloomColor, _BloomColor2, 0.5 - 0.5 * cos(radians(180.0) * phase));
  fragColor = AddGlow(texture(_MainTex, vUV), tint.rgb * tint.a * texture(_Bloom, vUV).r * _BloomFactor);
}
