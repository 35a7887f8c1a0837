/*
 * Holds the source of a shader that writes screen motion for each fragment, and builds it once for
 * all callers.
 */
#include "platform/gfx/cameras/motion_vectors.h"

#include "platform/gfx/shading/shader.h"

namespace kelt {
namespace {

// Position comes from `ClipPosition()`, but motion from the two unjittered matrices, so jitter
// does not count as movement. With the depth test at Always, the fragment stage itself discards
// what lies behind the depth texture. Clip space spans 2 units and texture coordinates 1, hence
// the factor 0.5: a point going from x 0.2 to 0.6 writes 0.2.
constexpr std::string_view kShader = R"(
@shader Hidden/Kelt/MotionVectors
@keywords ALPHA_TEST
@ztest Always
@zwrite Off
@cull Off
@property _MainTex texture white
@property _Color color 1 1 1 1
@property _Cutoff float 0.5
// World to clip space of this frame and of the one before, without the jitter of the temporal antialiasing.
uniform mat4 _MotionViewProjection, _MotionPreviousViewProjection;
VARYING vec4 vNow, vBefore;
@vertex
uniform mat4 kelt_PreviousModel;
#ifdef KELT_SKINNED
uniform sampler2D kelt_PreviousBones;
vec4 PreviousObjectPosition() { return vec4((SkinMatrix(kelt_PreviousBones) * vec4(aPosition, 1.0)).xyz, 1.0); }
#else
vec4 PreviousObjectPosition() { return vec4(aPosition, 1.0); }
#endif
void main() {
  // Where the depth texture has it, so that the same fragments come out.
  gl_Position = ClipPosition();
  vNow = _MotionViewProjection * vec4(WorldPosition(), 1.0);
  vBefore = _MotionPreviousViewProjection * (kelt_PreviousModel * PreviousObjectPosition());
  vUV = Tile(aUV, _MainTex_ST);
  vColor = aColor * _Color;
}
@fragment
uniform sampler2D _CameraDepthTexture;
// Some steps of a 24-bit depth: the same fragment drawn again lands within them, whatever hides it does not.
const float kSameDepth = 1e-6;
void main() {
#ifdef ALPHA_TEST
  if ((texture(_MainTex, vUV) * vColor).a < _Cutoff) discard;
#endif
  if (gl_FragCoord.z > texelFetch(_CameraDepthTexture, ivec2(gl_FragCoord.xy), 0).r + kSameDepth) discard;
  fragColor = vec4((vNow.xy / vNow.w - vBefore.xy / vBefore.w) * 0.5, 0.0, 1.0);
}
)";

}  // namespace

const Ref<Shader>& MotionVectorShader() {
  static Ref<Shader> shader;
  // Made at the first call, not during static initialisation, and then kept by the static
  // reference.
  if (!shader) shader = New<Shader>(std::string(kShader), "Hidden/Kelt/MotionVectors");
  return shader;
}

}  // namespace kelt
