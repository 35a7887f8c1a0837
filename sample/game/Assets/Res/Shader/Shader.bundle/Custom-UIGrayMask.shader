@shader Custom/UIGrayMask
@queue Overlay
@blend SrcAlpha OneMinusSrcAlpha Zero One
@ztest Always
@zwrite Off
@cull Off

// The tutorial's shade over the UI, in the vertex colour.
@fragment
void main() { fragColor = vColor; }
