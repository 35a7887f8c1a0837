@shader GameX/PBR_X
#define PHYSICAL
@include /Shaders/character.glsl
@include /Shaders/silhouette.glsl
