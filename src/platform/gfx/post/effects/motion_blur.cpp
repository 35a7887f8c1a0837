/*
 * Smears each pixel along the way it moved on screen since the last frame. Render gives the shader
 * a matrix from this frame's clip space to the last one's, and the motion of objects that moved on
 * their own where there is any; one full-screen pass then averages taps along that path.
 */
#include "platform/gfx/post/effects/motion_blur.h"

#include <algorithm>

#include "platform/gfx/post/effect_description.h"
#include "platform/gfx/post/uber_pass.h"
#include "platform/gfx/textures/texture_2d.h"

namespace kelt {
namespace {

// The longest smear, as a part of the picture's height: a cut that nobody reported should not wipe the screen.
constexpr float kMaxBlurFraction = 0.05f;
// Sample counts of 2 and 3 pass IsEnabledAndSupported and are raised to this.
constexpr int kMinSamples = 4;
constexpr int kMaxSamples = 32;

// The taps are centred on the pixel. A movement of 40 pixels at a shutter of 0.75 makes a smear of
// 30, and ten taps then lie 3 pixels apart, from -13.5 to 13.5. The motion texture is fetched
// without filtering, so that a moving object's motion never mixes with its still surroundings.
constexpr std::string_view kShader = R"(
@property _Params vector 0.75 10 5 0 // shutter fraction, taps, longest smear in pixels
// The motion of what moved on its own; see the context's motion vectors.
@property _MotionTex texture black
uniform sampler2D _CameraDepthTexture;
// From this frame's clip space to the last frame's.
uniform mat4 _Reprojection;

@fragment
void main() {
  float depth = texture(_CameraDepthTexture, vUV).r;
  vec4 previous = _Reprojection * vec4(vec3(vUV, depth) * 2.0 - 1.0, 1.0);
  ivec2 motionSize = textureSize(_MotionTex, 0);
  vec4 own = texelFetch(_MotionTex, clamp(ivec2(vUV * vec2(motionSize)), ivec2(0), motionSize - 1), 0);
  vec2 smear = (own.a > 0.5 ? own.xy : vUV - (previous.xy / previous.w * 0.5 + 0.5)) * _Params.x;
  float pixels = length(smear * _MainTex_TexelSize.zw);
  // Less than half a pixel would only soften a still picture.
  if (pixels < 0.5) {
    fragColor = texture(_MainTex, vUV);
    return;
  }
  smear *= min(pixels, _Params.z) / pixels;
  int taps = int(_Params.y);
  vec4 sum = vec4(0.0);
  for (int i = 0; i < taps; ++i) sum += texture(_MainTex, vUV + smear * ((float(i) + 0.5) / float(taps) - 0.5));
  fragColor = sum / float(taps);
}
)";

}  // namespace

void MotionBlurRenderer::Render(PostProcessRenderContext& context) {
  // Where neither the camera nor a renderer moved nothing smears: the picture passes as it is.
  if (context.previousViewProjection == context.viewProjection && !context.motionVectors) return;
  if (!shader_) shader_ = StackShader("Hidden/Kelt/PostProcessing/MotionBlur", kShader);
  PropertySheet& sheet = context.propertySheets.Get(shader_);
  const float shutter = std::clamp(settings().shutterAngle.value, 0.0f, 360.0f) / 360;
  const int taps = std::clamp(settings().sampleCount.value, kMinSamples, kMaxSamples);
  // 54 pixels at a height of 1080; the shader shortens a longer smear to this and keeps its
  // direction.
  const float longest = kMaxBlurFraction * static_cast<float>(context.screenHeight);
  sheet.properties.SetVector("_Params", {shutter, static_cast<float>(taps), longest, 0});
  // Read from right to left: from clip space back to the world, then into the last frame's clip
  // space.
  sheet.properties.SetMatrix("_Reprojection", context.previousViewProjection * context.viewProjection.inverse());
  // Set on every call, as the sheet is not cleared here and would otherwise keep an earlier
  // frame's motion.
  sheet.properties.SetTexture(
      "_MotionTex", context.motionVectors ? Ref<Texture>(context.motionVectors) : Ref<Texture>(Texture2D::Black()));
  context.command.BeginSample("MotionBlur");
  context.command.BlitFullscreenTriangle(context.source, context.destination, sheet, 0);
  context.command.EndSample("MotionBlur");
}

void DescribeMotionBlur(reflect::Registry& types, std::string_view fullName) {
  EffectDescription<MotionBlur>(types, fullName)
      .Add<&MotionBlur::shutterAngle>("shutterAngle")
      .Add<&MotionBlur::sampleCount>("sampleCount");
}

}  // namespace kelt
