@shader GameX/NewEntity
@include /Shaders/character.glsl
