// A character whose pose a GPUAnimator picks from a texture.
@shader GameX/GPUAnimation
@include /Shaders/baked_pose.glsl
@include /Shaders/character.glsl
@tag SceneShadow Baked
@tag RoleShadow None

@vertex
void main() { PlaceSurface(BakedPosition()); }
