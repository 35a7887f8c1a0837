@shader Custom/Gaussian Blur
@include /Shaders/gaussian.glsl

@pass
@fragment
void main() { fragColor = Gaussian(vUV, vec2(0, 1)); }

@pass
@fragment
void main() { fragColor = Gaussian(vUV, vec2(1, 0)); }
