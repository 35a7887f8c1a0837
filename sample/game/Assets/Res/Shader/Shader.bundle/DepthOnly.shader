@shader DepthOnly
@property _MainTex texture white
@property _Cutoff float 0.5
@colormask 0

// A replacement by "RenderType": solid objects leave their depth, and transparent ones nothing.
@pass
@tag RenderType Opaque
@fragment
void main() {}

@pass
@tag RenderType Cutout
@fragment
void main() {
  if (texture(_MainTex, Tile(vUV, _MainTex_ST)).a < _Cutoff) discard;
}
