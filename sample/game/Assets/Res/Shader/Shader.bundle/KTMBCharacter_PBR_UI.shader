@shader KTMBCharacter_PBR_UI
#define STUDIO
#define PHYSICAL
@include /Shaders/character.glsl
