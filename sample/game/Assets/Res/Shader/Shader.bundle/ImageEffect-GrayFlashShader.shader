// Gray, black up to one threshold and white from the other. With the thresholds swapped it is a negative.
@shader ImageEffect/GrayFlashShader
@property _MainTex texture black
@property _DrakThresh float 0
@property _LightThresh float 1

@fragment
void main() {
  vec4 picture = texture(_MainTex, vUV);
  float above = dot(picture.rgb, vec3(0.299, 0.587, 0.114)) - _DrakThresh;
  float range = _LightThresh - _DrakThresh;
  fragColor = vec4(vec3(range == 0.0 ? step(0.0, above) : clamp(above / range, 0.0, 1.0)), picture.a);
}
