// Stands a UI model on water. The picture is cut off below _ClipY, and mirrored about _StartY into a rippling band that
// has faded out at _EndY.
@shader Custom/UIModelReflection
@property _MainTex texture black
@property _Color color 1 1 1 1
@property _ClipY float 0
@property _StartY float 0
@property _EndY float 0
@property _SpeedX float 0
@property _SpeedY float 0

@fragment
vec4 Model(vec2 uv) { return uv.y < _ClipY ? vec4(0.0) : texture(_MainTex, uv); }

void main() {
  vec4 model = Model(vUV);
  float along = _StartY == _EndY ? -1.0 : (vUV.y - _StartY) / (_EndY - _StartY);
  vec2 ripple = vec2(sin(vUV.y * 140.0 + kelt_Time * _SpeedX), 0.4 * sin(vUV.x * 50.0 + kelt_Time * _SpeedY));
  vec4 mirrored = Model(vec2(vUV.x, 2.0 * _StartY - vUV.y) + ripple * 0.012 * along) * _Color;
  float behind = along < 0.0 ? 0.0 : mirrored.a * max(1.0 - along, 0.0) * (1.0 - model.a);
  float alpha = model.a + behind;
  fragColor = vec4(alpha > 0.0 ? mix(model.rgb, mirrored.rgb, behind / alpha) : model.rgb, alpha);
}
