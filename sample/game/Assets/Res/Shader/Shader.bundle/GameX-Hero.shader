@shader GameX/Hero
@include /Shaders/character.glsl
