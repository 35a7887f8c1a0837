// Five weighted samples of _MainTex along one axis, `_BlurSize` pixels apart.
@property _MainTex texture black
@property _BlurSize float 1

vec4 Gaussian(vec2 uv, vec2 axis) {
  vec2 d = axis * _MainTex_TexelSize.xy * _BlurSize;
  return 0.375 * texture(_MainTex, uv) + 0.25 * (texture(_MainTex, uv + d) + texture(_MainTex, uv - d)) +
         0.0625 * (texture(_MainTex, uv + 2.0 * d) + texture(_MainTex, uv - 2.0 * d));
}
