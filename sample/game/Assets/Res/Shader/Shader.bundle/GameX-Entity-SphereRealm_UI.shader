@shader GameX/Entity/SphereRealm_UI
#define STUDIO
@include /Shaders/aura.glsl
