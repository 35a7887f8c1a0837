#include "platform/gfx/post/antialiasing/temporal_antialiasing.h"

#include <algorithm>

#include "platform/gfx/cameras/camera.h"
#include "platform/gfx/post/uber_pass.h"
#include "platform/gfx/shading/material.h"

namespace kelt {
namespace {

// Eight offsets spread the samples of a pixel evenly; a longer cycle only converges more slowly.
constexpr int kJitterCycle = 8;

constexpr std::string_view kShader = R"(
@property _HistoryTex texture black
@property _Params vector 0.25 0.95 0.85 0 // sharpness, stationary blending, moving blending
uniform sampler2D _CameraDepthTexture;
// From this frame's clip space to the last frame's.
uniform mat4 _Reprojection;

@pass
@fragment
// A pixel that moves this many pixels a frame blends as one in motion.
const float kMotionAmplification = 0.5;

vec2 PreviousUV(vec2 uv, float depth) {
  vec4 previous = _Reprojection * vec4(vec3(uv, depth) * 2.0 - 1.0, 1.0);
  return previous.xy / previous.w * 0.5 + 0.5;
}

void main() {
  vec2 texel = _MainTex_TexelSize.xy;
  vec4 center = texture(_MainTex, vUV);
  vec3 low = center.rgb, high = center.rgb, cross = vec3(0.0);
  float nearest = texture(_CameraDepthTexture, vUV).r;
  for (int y = -1; y <= 1; ++y) {
    for (int x = -1; x <= 1; ++x) {
      vec2 uv = vUV + vec2(x, y) * texel;
      vec3 around = texture(_MainTex, uv).rgb;
      low = min(low, around);
      high = max(high, around);
      if (abs(x) + abs(y) == 1) {
        cross += around;
        // Edges move with what is in front, so that an object's rim does not keep the background's history.
        nearest = min(nearest, texture(_CameraDepthTexture, uv).r);
      }
    }
  }
  vec3 current = max(center.rgb + (center.rgb - cross * 0.25) * _Params.x, 0.0);

  vec2 previousUV = PreviousUV(vUV, nearest);
  vec2 motion = (vUV - previousUV) / texel;
  bool offScreen = any(lessThan(previousUV, vec2(0.0))) || any(greaterThan(previousUV, vec2(1.0)));
  vec3 remembered = texture(_HistoryTex, previousUV).rgb;
  vec3 history = clamp(remembered, low, high);
  float moving = clamp(length(motion) * kMotionAmplification, 0.0, 1.0);
  // What is not a number would stay in the history for good.
  float keep = offScreen || any(isnan(remembered)) ? 0.0 : mix(_Params.y, _Params.z, moving);
  fragColor = vec4(mix(current, history, keep), center.a);
}

@pass
@fragment
void main() { fragColor = texture(_MainTex, vUV); }
)";

enum Pass { Resolve, Copy };

struct PropertyIds {
  PropertyId History = "_HistoryTex";
  PropertyId Params = "_Params";
  PropertyId Reprojection = "_Reprojection";
};

const PropertyIds& Ids() {
  static const PropertyIds ids;
  return ids;
}

float Halton(int index, int base) {
  float result = 0;
  for (float fraction = 1.0f / static_cast<float>(base); index > 0; fraction /= static_cast<float>(base)) {
    result += fraction * static_cast<float>(index % base);
    index /= base;
  }
  return result;
}

}  // namespace

void TemporalAntialiasing::ConfigureJitteredProjection(PostProcessRenderContext& context, Camera& camera) {
  const int index = context.frameCount % kJitterCycle + 1;
  const float spread = std::clamp(settings.jitterSpread, 0.1f, 1.0f);
  jitter_ = Vector2{Halton(index, 2) - 0.5f, Halton(index, 3) - 0.5f} * spread;
  if (context.screenWidth <= 0 || context.screenHeight <= 0) return;

  ownProjection_.reset();
  if (camera.hasProjectionMatrix()) ownProjection_ = camera.projectionMatrix();
  // A move in clip space after the projection shifts a perspective and an orthographic picture alike.
  const Vector3 offset = {2 * jitter_.x / static_cast<float>(context.screenWidth),
                          2 * jitter_.y / static_cast<float>(context.screenHeight), 0};
  camera.SetProjectionMatrix(Matrix4x4::Translate(offset) * camera.projectionMatrix());
  jittered_ = true;
}

void TemporalAntialiasing::ResetProjection(Camera& camera) {
  if (!std::exchange(jittered_, false)) return;
  if (ownProjection_) {
    camera.SetProjectionMatrix(*ownProjection_);
  } else {
    camera.ResetProjectionMatrix();
  }
}

bool TemporalAntialiasing::PrepareHistories(const PostProcessRenderContext& context) {
  const Ref<RenderTexture>& kept = histories_[0];
  if (kept && kept->width() == context.screenWidth && kept->height() == context.screenHeight &&
      kept->format() == context.sourceFormat) {
    return false;
  }
  Release();
  for (Ref<RenderTexture>& history : histories_) {
    history = New<RenderTexture>(context.screenWidth, context.screenHeight, 0, context.sourceFormat);
  }
  return true;
}

void TemporalAntialiasing::Render(PostProcessRenderContext& context) {
  if (!shader_) shader_ = StackShader("Hidden/Kelt/PostProcessing/TemporalAntialiasing", kShader);
  const bool startsAgain = PrepareHistories(context) || context.historyReset;
  PropertySheet& sheet = context.propertySheets.Get(shader_);
  const float keepStill = startsAgain ? 0 : std::clamp(settings.stationaryBlending, 0.0f, 0.99f);
  const float keepMoving = startsAgain ? 0 : std::clamp(settings.motionBlending, 0.0f, 0.99f);
  sheet.properties.SetVector(Ids().Params, {std::clamp(settings.sharpness, 0.0f, 3.0f), keepStill, keepMoving, 0});
  sheet.properties.SetMatrix(Ids().Reprojection, context.previousViewProjection * context.viewProjection.inverse());
  sheet.properties.SetTexture(Ids().History, histories_[latest_]);

  const Ref<RenderTexture>& next = histories_[1 - latest_];
  context.command.BeginSample("TemporalAntialiasing");
  context.command.BlitFullscreenTriangle(context.source, next, sheet, Resolve);
  context.command.BlitFullscreenTriangle(next, context.destination, sheet, Copy);
  context.command.EndSample("TemporalAntialiasing");
  latest_ = 1 - latest_;
}

void TemporalAntialiasing::Release() {
  for (Ref<RenderTexture>& history : histories_) {
    if (history) DestroyImmediate(history);
    history = nullptr;
  }
  latest_ = 0;
}

}  // namespace kelt
