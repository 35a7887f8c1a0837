// A mirror or a polished floor: the lit surface, with what a FlatMirror reflects laid over it.
@shader Custom/FlatMirror
@tag RenderType Opaque
@property _Reflectivity float 1
@include /Shaders/mirror.glsl
@include /Shaders/surface.glsl

@vertex
void main() {
  PlaceSurface(ObjectPosition());
  PlaceMirror();
}

@fragment
void main() {
  vec3 surface = ApplyFog(Albedo().rgb * Lambert(vNormal), vWorld);
  fragColor = vec4(HasReflection() ? mix(surface, Reflection(vec2(0.0)), _Reflectivity) : surface, 1.0);
}
