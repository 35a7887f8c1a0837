@shader Effect/Particle
@queue Transparent
@tag RenderType Transparent
@keywords _UIClipOn
@property _MainTex texture white
@property _TintColor color 1 1 1 1
@property _Alpha float 1
@property _Additive float 0
@property _Clip float 0
@property _WorldPanelRange vector 0 0 0 0
@blend One OneMinusSrcAlpha
@zwrite Off
@cull Off

// For effects in the scene and in the UI: blended, or with _Additive added. It obeys a ParticleSystemClipper.
VARYING vec2 vFromCamera;

@vertex
void main() {
  gl_Position = ClipPosition();
  vUV = Tile(aUV, _MainTex_ST);
  vColor = aColor * _TintColor;
  // The range counts from the UI root, which is where the UI camera stands.
  vFromCamera = WorldPosition().xy - kelt_CameraPosition.xy;
}

@fragment
void main() {
#ifdef _UIClipOn
  bool outside = any(lessThan(vFromCamera, _WorldPanelRange.xy)) || any(greaterThan(vFromCamera, _WorldPanelRange.zw));
  if (outside && _Clip > 0.5) discard;
#endif
  vec4 color = texture(_MainTex, vUV) * vColor;
  fragColor = vec4(color.rgb, 1.0 - _Additive) * color.a * _Alpha;
}
