// Draws a character's depth into its own shadow map.
@shader Hidden/RoleSelfShadowMapCamera
@tag RoleShadow Character
@cull Off
@colormask 0
@include /Shaders/surface.glsl

@fragment
void main() { Albedo(); }
