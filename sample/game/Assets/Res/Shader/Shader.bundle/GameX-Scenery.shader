// Ground, rocks, trees and buildings: lit, fogged, and darkened by the scene's shadow map.
@shader GameX/Scenery
@tag RenderType Opaque
@tag SceneShadow Solid
VARYING vec2 vLightmapUV;
@include /Shaders/lighting.glsl
@include /Shaders/shadow_maps.glsl
@include /Shaders/surface.glsl

@vertex
void main() {
  PlaceSurface(ObjectPosition());
  vLightmapUV = Tile(aUV2, kelt_LightmapST);
}

@fragment
void main() {
  vec3 normal = normalize(vNormal), light;
  float sun = SceneShadow(vWorld);
  if (kelt_HasLightmap) {
    light = texture(kelt_Lightmap, vLightmapUV).rgb * (1.0 + sun);
  } else {
    light = Hemisphere(kelt_Ambient, normal) + kelt_LightColor * Wrapped(normal, kelt_LightDirection.xyz, 0.1) * sun;
  }
  fragColor = vec4(ApplyFog(Albedo().rgb * light, vWorld), 1.0);
}
