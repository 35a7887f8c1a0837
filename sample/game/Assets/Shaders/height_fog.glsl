// Fog that is full up to the height `bottom`, and thins out smoothly over `depth` above that.

// The fog above a height, as a length of full fog.
float FogAbove(float y, float bottom, float depth) {
  float t = clamp(1.0 - (y - bottom) / depth, 0.0, 1.0);
  return depth * t * t * t * (1.0 - 0.5 * t) + max(bottom - y, 0.0);
}

// The fog between two points, as a length of full fog. Being exact, it holds for an eye above, in or below the fog.
float FogBetween(vec3 from, vec3 to, float bottom, float depth) {
  depth = max(depth, 1e-3);
  float rise = to.y - from.y;
  float mean = abs(rise) > 0.01 ? (FogAbove(from.y, bottom, depth) - FogAbove(to.y, bottom, depth)) / rise
                                : 1.0 - smoothstep(0.0, depth, from.y + 0.5 * rise - bottom);
  return mean * distance(from, to);
}
