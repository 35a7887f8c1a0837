// Reading what a FlatMirror has rendered.

@property _ReflectionTex texture black
uniform mat4 _ProjMatrix;
VARYING vec4 vMirror;

#ifdef VERTEX
void PlaceMirror() {
  // The matrix leaves the object's scale out.
  vec3 scale = vec3(length(kelt_Model[0].xyz), length(kelt_Model[1].xyz), length(kelt_Model[2].xyz));
  vMirror = _ProjMatrix * vec4(aPosition * scale, 1.0);
}
#else
vec3 Reflection(vec2 shift) { return texture(_ReflectionTex, vMirror.xy / vMirror.w + shift).rgb; }
// False until a mirror has fed the material.
bool HasReflection() { return _ReflectionTex_TexelSize.z > 1.0; }
#endif
