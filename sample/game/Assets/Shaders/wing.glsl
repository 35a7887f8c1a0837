#define THIN
@include character.glsl
@cull Off
