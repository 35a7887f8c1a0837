@shader GameX/Entity/Wing
@include /Shaders/wing.glsl
