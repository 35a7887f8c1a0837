// One pass for each ScreenSpaceFog.FogMode.
@shader Custom/fog_cameraeffect
@include /Shaders/height_fog.glsl
@cull Off
@ztest Always
@zwrite Off
@property _MainTex texture black
@property _FogColor color 0.5 0.5 0.5 1
@property _GlobalDensity float 0.01
@property _CameraWS vector 0 0 0 0
@property _StartDistance vector 0.02 0 0 0 // x: one over the distance at which the fog starts
@property _Y vector 0 1 0 0                // the height of the fog, and one over the scale on which it thins out
uniform mat4 _FrustumCornersWS;
uniform sampler2D _CameraDepthTexture;

VARYING vec3 vToFarPlane;

#ifdef FRAGMENT
// From the camera to what the pixel shows.
vec3 Sight() { return vToFarPlane * EyeDepth(texture(_CameraDepthTexture, vUV).r) / kelt_CameraPlanes.y; }
float BeyondStart(vec3 sight) { return max(length(sight) - 1.0 / _StartDistance.x, 0.0); }
float Opacity(float fogLength) { return 1.0 - exp(-_GlobalDensity * fogLength); }

float ByHeight(float y) {
  float above = max(y - _Y.x, 0.0) * min(_Y.y, 1e4);
  return exp(-above * above);
}

void Fog(float amount) {
  vec4 picture = texture(_MainTex, vUV);
  fragColor = vec4(mix(picture.rgb, _FogColor.rgb, clamp(amount, 0.0, 1.0) * _FogColor.a), picture.a);
}
#endif

@vertex
void main() {
  gl_Position = ClipPosition();
  vUV = aUV;
  vToFarPlane = transpose(_FrustumCornersWS)[int(aPosition.z)].xyz;
}

@pass // AbsoluteYAndDistance
@fragment
void main() {
  vec3 sight = Sight();
  Fog(ByHeight(_CameraWS.y + sight.y) * Opacity(BeyondStart(sight)));
}

@pass // AbsoluteY
@fragment
void main() { Fog(ByHeight(_CameraWS.y + Sight().y) * Opacity(100.0)); }

@pass // Distance
@fragment
void main() { Fog(Opacity(BeyondStart(Sight()))); }

@pass // RelativeYAndDistance
@fragment
void main() {
  vec3 sight = Sight();
  Fog(ByHeight(sight.y) * Opacity(BeyondStart(sight)));
}

@pass // YAndDistanceNew: all the fog that the line of sight passes through.
@fragment
void main() {
  vec3 sight = Sight(), surface = _CameraWS.xyz + sight;
  Fog(Opacity(FogBetween(surface - normalize(sight) * BeyondStart(sight), surface, _Y.x, 2.0 / _Y.y)));
}
