@shader Shader/MaskWithCutoutTex
@queue Overlay
@property _MainTex texture
@blend SrcAlpha OneMinusSrcAlpha Zero One
@ztest Always
@zwrite Off
@cull Off

// Lays the tutorial's picture of the scene over the screen: a shade, with the target drawn into it.
@fragment
void main() { fragColor = texture(_MainTex, vUV); }
