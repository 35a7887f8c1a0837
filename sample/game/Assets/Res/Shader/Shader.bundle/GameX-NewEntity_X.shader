@shader GameX/NewEntity_X
@include /Shaders/character.glsl
@include /Shaders/silhouette.glsl
