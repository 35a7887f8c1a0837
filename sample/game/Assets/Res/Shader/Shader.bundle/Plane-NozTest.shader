@shader Plane/NozTest
@queue Overlay
@blend SrcAlpha OneMinusSrcAlpha Zero One
@ztest Always
@zwrite Off
@cull Off

// Lays the vertex colour over whatever has been drawn: the screen fades.
@fragment
void main() { fragColor = vColor; }
