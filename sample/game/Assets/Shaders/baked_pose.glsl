// Poses baked into a texture: a column for each vertex, and from the bottom a row for each frame of each clip. A texel
// is the way from the vertex at rest, with 128 for none and 1 and 255 for -_Range and _Range.

@property _AnimTex texture white
@property _RowsPerClip float 1
@property _Range float 1
@property _AnimIndex float 0
@property _FrameIndex float 0

#ifdef VERTEX
vec4 BakedPosition() {
  int row = int(_AnimIndex * _RowsPerClip + min(_FrameIndex, _RowsPerClip - 1.0));
  vec3 texel = texelFetch(_AnimTex, min(ivec2(gl_VertexID, row), textureSize(_AnimTex, 0) - 1), 0).rgb;
  return vec4(aPosition + (texel * 255.0 - 128.0) / 127.0 * _Range, 1.0);
}
#endif
