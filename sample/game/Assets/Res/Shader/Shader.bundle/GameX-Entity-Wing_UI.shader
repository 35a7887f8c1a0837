@shader GameX/Entity/Wing_UI
#define STUDIO
@include /Shaders/wing.glsl
