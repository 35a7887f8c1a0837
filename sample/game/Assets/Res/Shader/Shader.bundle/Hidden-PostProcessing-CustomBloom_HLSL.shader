@shader Hidden/PostProcessing/CustomBloom_HLSL
@include /Shaders/bloom_pyramid.glsl
@property _Threshold vector 1 0.5 1 0.5 // the threshold, where its knee starts, twice the knee, a quarter over the knee
@property _Params vector 65472 0 0 0    // x: the brightest light that counts
@property _SampleScale float 1
@property _Color color 1 1 1 1
@property _Intensity float 0
@property _BlackStrength float 0
@property _Iterator float 1             // the number of levels

@pass
@fragment
void main() { fragColor = Stored(Prefiltered(vUV, _Threshold.x, 0.5 * _Threshold.z, _Params.x)); }

@pass
@fragment
void main() { fragColor = Stored(Downsampled(vUV)); }

@pass
@fragment
void main() { fragColor = Stored(Upsampled(vUV, _SampleScale)); }

@pass
@fragment
void main() {
  // The black level cuts the faint rim of the glow away, so that dark surroundings stay dark.
  vec3 glow = max(texture(_BloomTex, vUV).rgb - _BlackStrength, 0.0) / max(1.0 - _BlackStrength, 1e-3);
  // A picture of eight bits has clipped its highlights, which were brighter than they show.
  const float kHighlightGain = 3.0;
  fragColor = Combined(vUV, glow * glow * _Color.rgb * _Intensity * _Iterator * kHighlightGain);
}
