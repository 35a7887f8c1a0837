@shader GameX/NewEntity_Light
#define NO_FOG
@include /Shaders/character.glsl
