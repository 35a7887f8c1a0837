@shader GameX/Hero_X
@include /Shaders/character.glsl
@include /Shaders/silhouette.glsl
