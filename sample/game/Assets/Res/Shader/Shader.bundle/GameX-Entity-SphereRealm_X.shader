@shader GameX/Entity/SphereRealm_X
@include /Shaders/aura.glsl
@include /Shaders/silhouette.glsl
