@shader Custom/ColorGradientBloom
@include /Shaders/gradient_bloom.glsl
