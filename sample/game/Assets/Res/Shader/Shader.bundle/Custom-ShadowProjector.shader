// For the projector of a SimpleShadowProjector: lays the colour over what the casters cover, with a soft edge.
@shader Custom/ShadowProjector
@property _ShadowTex texture black
@property _Color color 0.02 0.03 0.1 0.55
@blend SrcAlpha OneMinusSrcAlpha Zero One
@zwrite Off
@offset -1 -1
VARYING vec3 vWorld;

@vertex
void main() {
  gl_Position = ClipPosition();
  vWorld = WorldPosition();
}

@fragment
float Cover(vec2 uv, float x, float y) { return texture(_ShadowTex, uv + vec2(x, y) * _ShadowTex_TexelSize.xy).a; }

void main() {
  vec4 projected = kelt_Projector * vec4(vWorld, 1.0);
  vec3 p = projected.xyz / projected.w, edge = min(p, 1.0 - p);
  float inside = float(projected.w > 0.0 && edge.z > 0.0) * smoothstep(0.0, 0.05, min(edge.x, edge.y));
  float cover = (Cover(p.xy, -0.7, -0.7) + Cover(p.xy, 0.7, -0.7) + Cover(p.xy, -0.7, 0.7) + Cover(p.xy, 0.7, 0.7)) / 4.0;
  fragColor = vec4(_Color.rgb, _Color.a * cover * inside * (1.0 - FogAmount(vWorld)));
}
