@shader Custom/UIColorGradientBloom
@include /Shaders/gradient_bloom.glsl
