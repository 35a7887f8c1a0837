@shader GameX/Hero_creatShow_alone
#define STUDIO
#define SHOW
@include /Shaders/character.glsl
