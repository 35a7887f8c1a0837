// After character.glsl: shows the character as a glowing outline where scenery hides it, and then as usual.

@property _XRayColor color 0.35 0.7 1 0.8

@pass
@ztest Greater
@zwrite Off
@blend SrcAlpha OneMinusSrcAlpha Zero One
@vertex
void main() {
  PlaceSurface(ObjectPosition());
  // Tested a metre nearer than it is, so that the character's own limbs do not count as hiding it.
  vec4 nearer = kelt_ViewProjection * vec4(vWorld + DirectionToEye(vWorld), 1.0);
  gl_Position.z = max(nearer.z / max(nearer.w, 1e-4), -1.0) * gl_Position.w;
}
@fragment
void main() {
  Albedo();
  float facing = abs(dot(normalize(vNormal), DirectionToEye(vWorld)));
  fragColor = vec4(_XRayColor.rgb, _XRayColor.a * mix(1.0, 0.35, facing));
}

@pass
