@shader GameX/Hero_UI
#define STUDIO
@include /Shaders/character.glsl
