@shader GameX/Hero_UI_Light
#define NO_FOG
@include /Shaders/character.glsl
