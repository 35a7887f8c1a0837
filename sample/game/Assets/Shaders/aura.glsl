#define AURA
@include character.glsl
@queue Transparent
@tag RenderType Transparent
// The shadow cameras have no pass for this value: an aura casts no shadow.
@tag RoleShadow None
@tag SceneShadow None
@blend SrcAlpha OneMinusSrcAlpha One OneMinusSrcAlpha
@zwrite Off
