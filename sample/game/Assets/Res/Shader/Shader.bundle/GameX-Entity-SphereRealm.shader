@shader GameX/Entity/SphereRealm
@include /Shaders/aura.glsl
