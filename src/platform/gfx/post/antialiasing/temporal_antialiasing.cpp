/*
 * Shifts the camera's projection by a different fraction of a pixel each frame and blends the
 * frames into a running history. ConfigureJitteredProjection must run before the camera draws and
 * ResetProjection after; Resolve then hands the same jitter_ to the shader, which puts the picture
 * back on its pixels. The two textures in histories_ take turns: Resolve reads the one at latest_,
 * draws into the other and makes that the latest. frames_ limits the history's weight while it
 * fills, and starts at zero again after a change of size or a reset from the context.
 */
#include "platform/gfx/post/antialiasing/temporal_antialiasing.h"

#include <algorithm>

#include "platform/gfx/cameras/camera.h"
#include "platform/gfx/post/uber_pass.h"
#include "platform/gfx/shading/material.h"
#include "platform/gfx/textures/texture_2d.h"

namespace kelt {
namespace {

// Sixteen offsets cover a pixel evenly enough for its edges' shades, and the history weighs each of them alike until
// the cycle is through; a longer one would only converge more slowly.
constexpr int kJitterCycle = 16;

// The first pass makes the new history, the second copies it. The history's share is the product
// of two factors. For a picture that moved half a pixel sideways, `moving` is 0.5, so the default
// shares mix to 0.9; the history is then read midway between two texels, `softened` is 0.5, and
// 0.45 is kept, provided _Params.w has grown past 0.9. Motion from _MotionTex is in UV units, not
// pixels. Alpha comes from this frame alone and is never blended.
constexpr std::string_view kShader = R"(
@property _HistoryTex texture black
// The motion of what moved on its own; see the context's motion vectors.
@property _MotionTex texture black
// Sharpness, the history's share where the picture stands still and where it moves, and its largest share this frame.
@property _Params vector 0.25 0.95 0.85 0
// This frame's jitter, in pixels.
@property _Jitter vector 0 0 0 0
uniform sampler2D _CameraDepthTexture;
// From this frame's clip space to the last frame's.
uniform mat4 _Reprojection;

@pass
@fragment
// How far a pixel moved, in pixels a frame, times this is how much it counts as moving: from a pixel a frame on, it
// blends as one in motion.
const float kMotionAmplification = 1.0;
// How far the colour box reaches from the neighbourhood's mean, in standard deviations.
const float kBoxReach = 1.0;
// How much less of the history is kept for each half texel between texels that it is read at, and the least share of
// it that such a read keeps: a picture that moves by half a pixel a frame would otherwise lose its history entirely.
const float kBetweenTexels = 1.0;
const float kLeastSoftened = 0.5;

// Luma and two chroma axes: a box in these keeps an edge between two colours of one brightness, where a box in red,
// green and blue would take in every colour between them.
vec3 ToYCoCg(vec3 c) {
  return vec3(dot(c, vec3(0.25, 0.5, 0.25)), dot(c, vec3(0.5, 0.0, -0.5)), dot(c, vec3(-0.25, 0.5, -0.25)));
}
vec3 FromYCoCg(vec3 c) { return vec3(c.x + c.y - c.z, c.x + c.z, c.x - c.y - c.z); }

// Moves the colour towards the box's centre until it is inside, which keeps it on the line between them where a clamp
// of each axis would move it to another colour.
vec3 ClipToBox(vec3 color, vec3 low, vec3 high) {
  vec3 centre = (low + high) * 0.5, reach = max((high - low) * 0.5, 1e-4);
  vec3 away = (color - centre) / reach;
  float farthest = max(abs(away.x), max(abs(away.y), abs(away.z)));
  return farthest > 1.0 ? centre + (color - centre) / farthest : color;
}

// The weight of a sample this far from where the picture is interpolated: it passes through every sample, as a tent
// does, and keeps more of an edge.
vec2 CatmullRom(vec2 distance) {
  vec2 d = abs(distance);
  vec2 near = (1.5 * d - 2.5) * d * d + 1.0, far = ((-0.5 * d + 2.5) * d - 4.0) * d + 2.0;
  return mix(near, far * step(d, vec2(2.0)), step(1.0, d));
}

vec2 PreviousUV(vec2 uv, float depth) {
  vec4 previous = _Reprojection * vec4(vec3(uv, depth) * 2.0 - 1.0, 1.0);
  return previous.xy / previous.w * 0.5 + 0.5;
}

// The history through a Catmull-Rom spline in five bilinear taps, which leave out its four corners' small weights. A
// bilinear tap would blur the history by a little more with each frame that it moves by a fraction of a pixel.
vec3 HistoryAt(vec2 uv) {
  vec2 size = _MainTex_TexelSize.zw, position = uv * size, centre = floor(position - 0.5) + 0.5, f = position - centre;
  vec2 w0 = f * (-0.5 + f * (1.0 - 0.5 * f)), w1 = 1.0 + f * f * (-2.5 + 1.5 * f);
  vec2 w2 = f * (0.5 + f * (2.0 - 1.5 * f)), w3 = f * f * (-0.5 + 0.5 * f);
  vec2 w12 = w1 + w2;
  vec2 at0 = (centre - 1.0) / size, at12 = (centre + w2 / w12) / size, at3 = (centre + 2.0) / size;
  vec3 sum = texture(_HistoryTex, vec2(at12.x, at0.y)).rgb * (w12.x * w0.y) +
             texture(_HistoryTex, vec2(at0.x, at12.y)).rgb * (w0.x * w12.y) +
             texture(_HistoryTex, at12).rgb * (w12.x * w12.y) +
             texture(_HistoryTex, vec2(at3.x, at12.y)).rgb * (w3.x * w12.y) +
             texture(_HistoryTex, vec2(at12.x, at3.y)).rgb * (w12.x * w3.y);
  float weights = w12.x * (w0.y + w12.y + w3.y) + (w0.x + w3.x) * w12.y;
  return sum / weights;
}

void main() {
  vec2 texel = _MainTex_TexelSize.xy;
  // The jitter moved what lies at this pixel's centre by the jitter, and each sample shows what lies that much the
  // other way from its own centre.
  vec2 ownUV = vUV + _Jitter.xy * texel;
  float centerAlpha = 1.0;
  vec3 low = vec3(1e9), high = vec3(-1e9), sum = vec3(0.0), squares = vec3(0.0), filtered = vec3(0.0);
  vec3 cross = vec3(0.0), centreSample = vec3(0.0);
  float weights = 0.0;
  float nearest = 1.0;
  vec2 nearestOffset = vec2(0.0);
  for (int y = -1; y <= 1; ++y) {
    for (int x = -1; x <= 1; ++x) {
      vec2 offset = vec2(x, y);
      vec4 sampled = texture(_MainTex, vUV + offset * texel);
      vec3 around = ToYCoCg(sampled.rgb);
      low = min(low, around);
      high = max(high, around);
      sum += around;
      squares += around * around;
      // The samples interpolated at the pixel's centre: a filter of this width puts the frame where the pixels are
      // whatever its jitter, where a narrower one would leave part of the jitter in.
      vec2 spline = CatmullRom(offset - _Jitter.xy);
      float weight = spline.x * spline.y;
      filtered += around * weight;
      weights += weight;
      if (x == 0 && y == 0) {
        centreSample = around;
        centerAlpha = sampled.a;
      }
      if (abs(x) + abs(y) <= 1) {
        if (x != 0 || y != 0) cross += around;
        // Edges move with what is in front, so that an object's rim does not keep the background's history.
        float depth = texture(_CameraDepthTexture, ownUV + offset * texel).r;
        if (depth < nearest) {
          nearest = depth;
          nearestOffset = offset;
        }
      }
    }
  }
  // What moved on its own went where its motion says; the rest moved only with the camera.
  ivec2 motionSize = textureSize(_MotionTex, 0);
  ivec2 motionTexel = clamp(ivec2((ownUV + nearestOffset * texel) * vec2(motionSize)), ivec2(0), motionSize - 1);
  vec4 own = texelFetch(_MotionTex, motionTexel, 0);
  vec2 previousUV = own.a > 0.5 ? vUV - own.xy : PreviousUV(vUV, nearest);
  vec2 motion = (vUV - previousUV) / texel;
  // The farther the history came, the less it is trusted: its sample is blurred and more likely of something else.
  float moving = clamp(length(motion) * kMotionAmplification, 0.0, 1.0);
  // In motion the history holds little of the jitter's other samples, and the spline, which reaches over three pixels,
  // would blur each frame's own detail as it comes in; the pixel's own sample is off by at most the jitter, which the
  // history still evens out.
  vec3 current = mix(filtered / weights, centreSample, moving);
  current += (current - cross * 0.25) * _Params.x;

  vec3 mean = sum / 9.0;
  vec3 deviation = sqrt(max(squares / 9.0 - mean * mean, 0.0));
  vec3 boxLow = max(low, mean - deviation * kBoxReach), boxHigh = min(high, mean + deviation * kBoxReach);
  // The box holds this frame's own colour too. A pixel brighter or darker than those around it, such as a highlight of
  // a fine texture, lies outside their spread, and its history would be pulled towards them every frame and fade.
  boxLow = min(boxLow, current);
  boxHigh = max(boxHigh, current);

  bool offScreen = any(lessThan(previousUV, vec2(0.0))) || any(greaterThan(previousUV, vec2(1.0)));
  vec3 remembered = HistoryAt(previousUV);
  // What is not a number would stay in the history for good, and would come through a blend that gives it no weight.
  // An infinity, stored by a device that does not clamp half floats, turns into one in the colour space of the box.
  bool forgotten = offScreen || any(isnan(remembered)) || any(isinf(remembered));
  vec3 history = forgotten ? current : ClipToBox(ToYCoCg(remembered), boxLow, boxHigh);
  // A history read between its texels is softened a little by the spline: the more, the less of it is kept.
  vec2 between = abs(fract(previousUV * _MainTex_TexelSize.zw) - 0.5);
  float softened = max(1.0 - kBetweenTexels * (between.x + between.y), kLeastSoftened);
  float keep = forgotten ? 0.0 : min(mix(_Params.y, _Params.z, moving), _Params.w) * softened;
  fragColor = vec4(max(FromYCoCg(mix(current, history, keep)), 0.0), centerAlpha);
}

@pass
@fragment
void main() { fragColor = texture(_MainTex, vUV); }
)";

// The values are pass indices, so they must follow the order of the @pass blocks in kShader.
enum Pass { ResolvePass, CopyPass };

// Half floats keep a slow change of light, which eight bits round away at the history's share of each frame. The
// device gives eight bits where it cannot draw them.
constexpr RenderTextureFormat kHistoryFormat = RenderTextureFormat::ARGBHalf;

// Each string must match the name of a uniform or property in kShader.
struct PropertyIds {
  PropertyId History = "_HistoryTex";
  PropertyId Motion = "_MotionTex";
  PropertyId Params = "_Params";
  PropertyId Jitter = "_Jitter";
  PropertyId Reprojection = "_Reprojection";
};

// Built at the first call and shared by later ones, so the names are looked up once rather than
// every frame.
const PropertyIds& Ids() {
  static const PropertyIds ids;
  return ids;
}

// Mirrors the digits of `index` in `base` about the point, which spreads successive values evenly
// over 0 to 1, with 1 itself left out. Index 6 in base 2 is 110; read from its last digit that is
// 0/2 + 1/4 + 1/8 = 0.375. Index 0 gives 0.
float Halton(int index, int base) {
  float result = 0;
  for (float fraction = 1.0f / static_cast<float>(base); index > 0; fraction /= static_cast<float>(base)) {
    result += fraction * static_cast<float>(index % base);
    index /= base;
  }
  return result;
}

}  // namespace

// Needs a ResetProjection before the next call: the matrix is built on the camera's current one,
// so a second call in a row would add its offset to the first.
void TemporalAntialiasing::ConfigureJitteredProjection(PostProcessRenderContext& context, Camera& camera) {
  // Runs from 1 to 16: frame 15 gives 16 and frame 16 gives 1 again. Index 0 is left out because
  // it is 0 in both bases, the pixel's very corner.
  const int index = context.frameCount % kJitterCycle + 1;
  const float spread = std::clamp(settings.jitterSpread, 0.1f, 1.0f);
  // Two different bases keep the axes from moving in step. Taking off a half centres the offsets
  // on the pixel: at a spread of 1, index 2 gives 0.25 - 0.5 = -0.25 across and 2/3 - 0.5 = 0.17
  // up.
  jitter_ = Vector2{Halton(index, 2) - 0.5f, Halton(index, 3) - 0.5f} * spread;
  // The offset below divides by the size. Leaving here does not touch the camera or jittered_.
  if (context.screenWidth <= 0 || context.screenHeight <= 0) return;

  // Forgets the matrix of an earlier frame, which ResetProjection would otherwise put back on a
  // camera that no longer has one set.
  ownProjection_.reset();
  if (camera.hasProjectionMatrix()) ownProjection_ = camera.projectionMatrix();
  // A move in clip space after the projection shifts a perspective and an orthographic picture alike.
  const Vector3 offset = {2 * jitter_.x / static_cast<float>(context.screenWidth),
                          2 * jitter_.y / static_cast<float>(context.screenHeight), 0};
  // Clip space is 2 units wide, so a pixel is 2 / width: a jitter of 0.25 on a screen 1000 pixels
  // wide becomes 0.0005. Multiplied on the left, the translation adds the offset times w, and the
  // divide by w then leaves the same shift at every depth.
  camera.SetProjectionMatrix(Matrix4x4::Translate(offset) * camera.projectionMatrix());
  jittered_ = true;
}

// Reads the flag and clears it at once, so a call without a jitter before it, or a second call,
// leaves the camera alone.
void TemporalAntialiasing::ResetProjection(Camera& camera) {
  if (!std::exchange(jittered_, false)) return;
  if (ownProjection_) {
    camera.SetProjectionMatrix(*ownProjection_);
  } else {
    // The camera had no matrix set on it, so the jittered one is dropped rather than replaced by
    // another fixed one.
    camera.ResetProjectionMatrix();
  }
}

// Looking at the first history is enough, because the two are always made and released together
// with one size and format.
bool TemporalAntialiasing::PrepareHistories(const PostProcessRenderContext& context) {
  const Ref<RenderTexture>& kept = histories_[0];
  if (kept && kept->width() == context.screenWidth && kept->height() == context.screenHeight &&
      kept->format() == kHistoryFormat) {
    return false;
  }
  // Lets go of the old pair before making the new one, and sets latest_ back to 0.
  Release();
  for (Ref<RenderTexture>& history : histories_) {
    history = New<RenderTexture>(context.screenWidth, context.screenHeight, 0, kHistoryFormat);
  }
  return true;
}

Ref<RenderTexture> TemporalAntialiasing::Resolve(PostProcessRenderContext& context) {
  if (!shader_) shader_ = StackShader("Hidden/Kelt/PostProcessing/TemporalAntialiasing", kShader);
  // PrepareHistories has to stand first: behind a true historyReset it would be skipped, and the
  // textures could be absent or of the wrong size.
  const bool startsAgain = PrepareHistories(context) || context.historyReset;
  // Until the history holds enough frames, each weighs as much as the others, so that a still picture converges in
  // one cycle of the jitter rather than fading in over many.
  frames_ = startsAgain ? 0 : std::min(frames_ + 1, kJitterCycle * 4);
  // Gives 0 on the first frame, so that the history's content does not count, then 1/2, 2/3 and so
  // on, which is a plain average. With a stationary blending of 0.95 the setting takes over at 19
  // frames, 19/20. The count stops at 64, where the share is 64/65, about 0.985.
  const float share = static_cast<float>(frames_) / static_cast<float>(frames_ + 1);
  PropertySheet& sheet = context.propertySheets.Get(shader_);
  const float keepStill = std::clamp(settings.stationaryBlending, 0.0f, 0.99f);
  const float keepMoving = std::clamp(settings.motionBlending, 0.0f, 0.99f);
  sheet.properties.SetVector(Ids().Params, {std::clamp(settings.sharpness, 0.0f, 3.0f), keepStill, keepMoving, share});
  // The same offset that the projection was given this frame; any other would leave the picture
  // shaking.
  sheet.properties.SetVector(Ids().Jitter, {jitter_.x, jitter_.y, 0, 0});
  // Read from right to left: this frame's clip space to the world, then the world to the last
  // frame's clip space. When both matrices are equal the product is the identity, and a pixel
  // finds its history at its own place.
  sheet.properties.SetMatrix(Ids().Reprojection, context.previousViewProjection * context.viewProjection.inverse());
  // Must be set before latest_ changes below, or the pass would read the texture it draws into.
  sheet.properties.SetTexture(Ids().History, histories_[latest_]);
  // The shader takes a texel's motion only where its alpha is above 0.5 and reprojects through the
  // depth elsewhere.
  sheet.properties.SetTexture(
      Ids().Motion, context.motionVectors ? Ref<Texture>(context.motionVectors) : Ref<Texture>(Texture2D::Black()));

  // Swaps 0 and 1: from here on latest_ names the texture being drawn, which is the next call's
  // history.
  latest_ = 1 - latest_;
  context.command.BeginSample("TemporalAntialiasing");
  context.command.BlitFullscreenTriangle(context.source, histories_[latest_], sheet, ResolvePass);
  context.command.EndSample("TemporalAntialiasing");
  // Callers may only read this texture, as anything drawn into it would enter the next frame's
  // blend.
  return histories_[latest_];
}

void TemporalAntialiasing::Render(PostProcessRenderContext& context) {
  const Ref<RenderTexture> resolved = Resolve(context);
  // Resolve has to come first, since it makes shader_ on first use. The copy leaves the history
  // itself untouched.
  context.command.BlitFullscreenTriangle(resolved, context.destination, context.propertySheets.Get(shader_), CopyPass);
}

// Also called by PrepareHistories, at first with both textures null. frames_ can stay as it is:
// the next Resolve finds no history and starts the count at zero.
void TemporalAntialiasing::Release() {
  for (Ref<RenderTexture>& history : histories_) {
    if (history) DestroyImmediate(history);
    history = nullptr;
  }
  latest_ = 0;
}

}  // namespace kelt
