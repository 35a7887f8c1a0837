@shader GameX/Entity/Ride_UI
#define STUDIO
@include /Shaders/character.glsl
