@shader GameX/Entity/Ride
@include /Shaders/character.glsl
