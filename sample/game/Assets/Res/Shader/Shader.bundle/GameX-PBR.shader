@shader GameX/PBR
#define PHYSICAL
@include /Shaders/character.glsl
