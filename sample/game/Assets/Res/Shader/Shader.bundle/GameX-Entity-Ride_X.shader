@shader GameX/Entity/Ride_X
@include /Shaders/character.glsl
@include /Shaders/silhouette.glsl
