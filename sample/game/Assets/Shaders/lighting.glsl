// The light that characters and scenery share, so that they sit in one picture.

// The ambient light, cool and bright from the sky and warm and dim from the ground.
vec3 Hemisphere(vec3 ambient, vec3 normal) {
  return ambient * mix(vec3(0.78, 0.72, 0.66), vec3(1.0, 1.04, 1.14), normal.y * 0.5 + 0.5);
}

// How far a surface is turned to the light, which reaches a little way round it.
float Wrapped(vec3 normal, vec3 light, float wrap) {
  return clamp((dot(normal, light) + wrap) / (1.0 + wrap), 0.0, 1.0);
}

// 0 where a surface faces the eye, and 1 at its outline.
float Grazing(vec3 normal, vec3 toEye) { return 1.0 - clamp(dot(normal, toEye), 0.0, 1.0); }

vec3 DirectionToEye(vec3 world) {
  return normalize(kelt_CameraPlanes.w > 0.5 ? vec3(0.0, 0.0, 1.0) * mat3(kelt_View) : kelt_CameraPosition - world);
}
