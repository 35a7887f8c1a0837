/*
 * Holds GLSL that rebuilds view-space positions and normals from the camera's depth, and fills the
 * uniforms it reads. ViewAt unprojects a depth through _ClipToView, NormalAt crosses differences
 * of such positions, and ProjectToUV leads back to the screen through _ViewToClip. The shader text
 * and SetViewFromDepth meet through the uniform names, so a name changed in one must be changed in
 * the other.
 */
#include "platform/gfx/post/effects/view_from_depth.h"

#include "platform/gfx/cameras/camera.h"
#include "platform/gfx/post/render_context.h"

namespace kelt {

// ViewAt(uv) snaps to the texel's centre first: with a texel of 0.01, a uv of 0.237 becomes (23 +
// 0.5) * 0.01 = 0.235. ViewAt(uv, depth) takes uv as given, so the caller must pass the depth that
// belongs to it.
const std::string_view kViewFromDepthGlsl = R"(
uniform sampler2D _CameraDepthTexture;
uniform mat4 _ViewToClip, _ClipToView, _WorldToView;
uniform vec2 _ScreenTexel;

float DepthAt(vec2 uv) { return texture(_CameraDepthTexture, uv).r; }
// The depth buffer's far plane: nothing was drawn there.
bool IsSky(float depth) { return depth >= 0.99999; }

vec3 ViewAt(vec2 uv, float depth) {
  vec4 view = _ClipToView * vec4(vec3(uv, depth) * 2.0 - 1.0, 1.0);
  return view.xyz / view.w;
}
// The depth is that of a texel's centre, and so is the position: elsewhere on a slanted surface the two would
// disagree by up to half a texel's change in depth, which shades flat ground seen from the side.
vec2 TexelCentre(vec2 uv) { return (floor(uv / _ScreenTexel) + 0.5) * _ScreenTexel; }
vec3 ViewAt(vec2 uv) {
  uv = TexelCentre(uv);
  return ViewAt(uv, DepthAt(uv));
}

vec2 ProjectToUV(vec3 view) {
  vec4 clip = _ViewToClip * vec4(view, 1.0);
  return clip.xy / clip.w * 0.5 + 0.5;
}

// Of the two neighbours on each axis, the one nearer in depth, so that the normal does not fold over an edge.
vec3 NormalAt(vec2 uv, vec3 view) {
  vec3 left = ViewAt(uv - vec2(_ScreenTexel.x, 0.0)), right = ViewAt(uv + vec2(_ScreenTexel.x, 0.0));
  vec3 down = ViewAt(uv - vec2(0.0, _ScreenTexel.y)), up = ViewAt(uv + vec2(0.0, _ScreenTexel.y));
  vec3 across = abs(right.z - view.z) < abs(view.z - left.z) ? right - view : view - left;
  vec3 upward = abs(up.z - view.z) < abs(view.z - down.z) ? up - view : view - down;
  return normalize(cross(across, upward));
}

vec3 ToEye(vec3 view) { return kelt_CameraPlanes.w > 0.5 ? vec3(0.0, 0.0, 1.0) : normalize(-view); }

// Interleaved gradient noise: a different offset for each pixel, without a texture.
float Noise(vec2 pixel) { return fract(52.9829189 * fract(dot(pixel, vec2(0.06711056, 0.00583715)))); }
)";

// The context needs its camera and a screen size above zero, as StartFrame in the layer fills
// them.
void SetViewFromDepth(PropertyBlock& values, const PostProcessRenderContext& context) {
  static const PropertyId viewToClip = "_ViewToClip", clipToView = "_ClipToView", worldToView = "_WorldToView",
                          screenTexel = "_ScreenTexel";
  const Camera& camera = *context.camera;
  // Read once, so that _ClipToView is the inverse of the very matrix that goes into _ViewToClip.
  const Matrix4x4 projection = camera.projectionMatrix();
  values.SetMatrix(viewToClip, projection);
  values.SetMatrix(clipToView, projection.inverse());
  values.SetMatrix(worldToView, camera.worldToCameraMatrix());
  values.SetVector(screenTexel, {1.0f / static_cast<float>(context.screenWidth),
                                 1.0f / static_cast<float>(context.screenHeight), 0, 0});
}

}  // namespace kelt
