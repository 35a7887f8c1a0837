// Draws the casters of the scene's shadow map: depth in red and green, with alpha 1. The map has no depth buffer, so
// where casters overlap it keeps whichever came last.
@shader Custom/ShadowMapCamera
@cull Off
@include /Shaders/baked_pose.glsl
@include /Shaders/surface.glsl

@fragment
void main() {
  Albedo();
  float depth = gl_FragCoord.z * 255.0;
  fragColor = vec4(floor(depth) / 255.0, fract(depth), 0.0, 1.0);
}

@pass
@tag SceneShadow Character

// Scenery receives shadows too. With only its far sides in the map, its near sides stay lit.
@pass
@tag SceneShadow Solid
@cull Front

@pass
@tag SceneShadow Baked
@vertex
void main() { PlaceSurface(BakedPosition()); }
