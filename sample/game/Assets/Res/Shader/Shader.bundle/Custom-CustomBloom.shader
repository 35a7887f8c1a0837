// For the material of the camera component CustomBloom.
@shader Custom/CustomBloom
@include /Shaders/bloom_pyramid.glsl
@keywords _UseTweenCamera
@property _Threshold float 1
@property _Intensity float 0
@property _BlurColor color 1 1 1 1

@pass
@fragment
void main() {
  // Layers that were picked to glow do so in their darker parts too.
#ifdef _UseTweenCamera
  const float kSoftKnee = 1.0;
#else
  const float kSoftKnee = 0.5;
#endif
  float threshold = _Threshold * _Threshold;
  fragColor = Stored(Prefiltered(vUV, threshold, threshold * kSoftKnee, 65472.0));
}

@pass
@fragment
void main() { fragColor = Stored(Downsampled(vUV)); }

@pass
@fragment
void main() { fragColor = Stored(Upsampled(vUV, 1.0)); }

@pass
@fragment
void main() {
  const float kLevels = 6.0;
  fragColor = Combined(vUV, Light(_BloomTex, vUV) * _BlurColor.rgb * _Intensity * kLevels);
}
