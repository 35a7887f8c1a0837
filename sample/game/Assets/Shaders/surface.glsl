// The colour of a lit surface, and the vertex stage that goes with it.

@keywords ALPHA_TEST
@property _MainTex texture white
@property _Color color 1 1 1 1
@property _Cutoff float 0.5
VARYING vec3 vWorld, vNormal;

#ifdef VERTEX
void PlaceSurface(vec4 position) {
  gl_Position = kelt_ModelViewProjection * position;
  vWorld = (kelt_Model * position).xyz;
  vNormal = WorldNormal();
  vUV = Tile(aUV, _MainTex_ST);
  vColor = aColor * _Color;
}
#else
vec4 Albedo() {
  vec4 albedo = texture(_MainTex, vUV) * vColor;
#ifdef ALPHA_TEST
  if (albedo.a < _Cutoff) discard;
#endif
  return albedo;
}
#endif

@vertex
void main() { PlaceSurface(ObjectPosition()); }
