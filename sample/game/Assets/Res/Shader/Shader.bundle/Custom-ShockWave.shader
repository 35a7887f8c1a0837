@shader Custom/ShockWave
@property _MainTex texture white
@property _distanceFactor float 60
@property _timeFactor float -30
@property _totalFactor float 8
@property _waveWidth float 0.3
@property _curWaveDis float 0

// Ripples that push the picture to and from its middle, within a ring of the radius _curWaveDis.
@fragment
void main() {
  vec2 aspect = vec2(_MainTex_TexelSize.z / _MainTex_TexelSize.w, 1.0);
  vec2 outwards = (vUV - 0.5) * aspect;
  float radius = max(length(outwards), 1e-4);
  float ripple = sin(radius * _distanceFactor + kelt_Time * _timeFactor) * _totalFactor * 0.01;
  float ring = max(_waveWidth - abs(_curWaveDis - radius), 0.0);
  fragColor = texture(_MainTex, vUV + outwards / radius / aspect * ripple * ring);
}
