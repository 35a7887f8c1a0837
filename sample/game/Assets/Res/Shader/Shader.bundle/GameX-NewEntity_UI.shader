@shader GameX/NewEntity_UI
#define STUDIO
@include /Shaders/character.glsl
