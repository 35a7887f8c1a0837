@shader GameX/Entity/Wing_X
@include /Shaders/wing.glsl
@include /Shaders/silhouette.glsl
