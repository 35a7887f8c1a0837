// Every character shader. A shader defines, before it includes this:
//   where it is shown: nothing (the world), NO_FOG (a UI view under the scene's light), STUDIO (a UI view with lights of
//     its own, which follow the camera) or STUDIO and SHOW (the same with a strong back light);
//   what it is made of: nothing (painted), PHYSICAL, THIN (light shines through) or AURA (a glowing shell).

// After the scenery, so that a silhouette knows what hides it.
@queue Geometry+100
@tag RenderType Opaque
@tag RoleShadow Character
@tag SceneShadow Character
@property _RimColor color 1 0.95 0.85 0.35
@property _EmissionColor color 0 0 0 0
@property _Glossiness float 0.35
@property _Metallic float 0
@include lighting.glsl
@include shadow_maps.glsl
@include surface.glsl

@fragment
struct Lights {
  vec3 direction, color, ambient;
};

Lights ChooseLights() {
#ifdef STUDIO
  return Lights(normalize(vec3(-0.45, 0.6, 0.66) * mat3(kelt_View)), vec3(0.78, 0.73, 0.65), vec3(0.46, 0.47, 0.52));
#else
  return Lights(kelt_LightDirection.xyz, kelt_LightColor, kelt_Ambient);
#endif
}

#ifdef PHYSICAL
vec3 Shade(vec3 albedo, vec3 normal, vec3 toEye, Lights lights) {
  vec3 halfway = normalize(lights.direction + toEye);
  vec3 tint = mix(vec3(0.04), albedo, _Metallic), diffuse = albedo * (1.0 - _Metallic);
  float roughness = max((1.0 - _Glossiness) * (1.0 - _Glossiness), 0.02), r2 = roughness * roughness;
  float nh = max(dot(normal, halfway), 0.0), lh = dot(lights.direction, halfway);
  float spread = nh * nh * (r2 - 1.0) + 1.0;
  float highlight = r2 / (spread * spread * max(lh * lh, 0.1) * (roughness * 4.0 + 2.0));
  vec3 surroundings = Hemisphere(lights.ambient, reflect(-toEye, normal)) * 1.4;
  return (diffuse + tint * highlight) * lights.color * Wrapped(normal, lights.direction, 0.0) +
         diffuse * Hemisphere(lights.ambient, normal) +
         mix(tint, vec3(_Glossiness), pow(Grazing(normal, toEye), 4.0)) * surroundings;
}
#else
vec3 Shade(vec3 albedo, vec3 normal, vec3 toEye, Lights lights) {
  float lit = smoothstep(0.0, 0.9, Wrapped(normal, lights.direction, 0.3));
#ifdef THIN
  lit = max(lit, 0.6 * Wrapped(-normal, lights.direction, 0.3));
#endif
  float highlight = pow(max(dot(normal, normalize(lights.direction + toEye)), 0.0), exp2(2.0 + 6.0 * _Glossiness));
  return albedo * (Hemisphere(lights.ambient, normal) + lights.color * lit) +
         mix(vec3(0.35), albedo, _Metallic) * lights.color * highlight * lit * _Glossiness;
}
#endif

void main() {
  vec4 albedo = Albedo();
  vec3 toEye = DirectionToEye(vWorld), normal = normalize(vNormal);
#ifdef THIN
  if (!gl_FrontFacing) normal = -normal;
#endif
  Lights lights = ChooseLights();
  lights.color *= RoleShadow(vWorld, normal);

  float grazing = Grazing(normal, toEye);
  vec3 color = Shade(albedo.rgb, normal, toEye, lights) + _EmissionColor.rgb;
  color += _RimColor.rgb * _RimColor.a * pow(grazing, 3.0) * (normal.y * 0.4 + 0.6);
#ifdef SHOW
  color += vec3(0.45, 0.65, 1.0) * grazing * grazing * Wrapped(mat3(kelt_View) * normal, vec3(0.8, 0.3, -0.5), 0.4);
#endif

  float alpha = 1.0;
#ifdef AURA
  color = mix(color, albedo.rgb * 1.5, grazing);
  alpha = albedo.a * mix(0.3, 1.0, grazing * grazing) * (0.9 + 0.1 * sin(kelt_Time * 3.0));
#endif
#if !defined(NO_FOG) && !defined(STUDIO)
  color = ApplyFog(color, vWorld);
#endif
  fragColor = vec4(color, alpha);
}
