/*
 * Measures how bright the picture is and turns that into an exposure that follows it over time.
 * Each frame records three draws: the picture shrinks to a small map of brightness, the map
 * becomes a histogram one texel high, and the histogram together with the last exposure gives the
 * new one. Two 1 by 1 textures hold the exposures and swap roles each frame, so the history stays
 * in textures. The final pass gets the new one through the uber sheet.
 */
#include "platform/gfx/post/effects/auto_exposure.h"

#include <algorithm>
#include <cmath>

#include "platform/gfx/post/effect_description.h"
#include "platform/gfx/post/uber_pass.h"

namespace kelt {
namespace {

// The histogram's range, in EV. Sides of the measured picture and the bins are written into the shader as well.
constexpr float kLowestEv = -9;
constexpr float kHighestEv = 9;
constexpr int kSampleSide = 64;
// 18 EV over 64 bins makes a bin 0.28125 EV wide.
constexpr int kBins = 64;

// With the filter at 50 and 95, the average leaves out the darker half of the samples and the
// brightest 5 percent; a bin that straddles a limit counts in part. A key of 1 and an average of 2
// EV want an exposure of log2(1) - 2 = -2, a factor of 0.25. From a last factor of 1, at 2 EV a
// second and 0.5 seconds, the step is at most 1 EV, so this frame gives 0.5.
constexpr std::string_view kShader = R"(
@property _PreviousExposure texture white
@property _Filtering vector 50 95 0 0  // percentages left out below and kept up to
@property _Range vector 0 0 1 0        // lowest and highest EV followed, key value
@property _Adaptation vector 2 1 0 0   // speed up and down in EV a second, seconds since the last frame, 1 to jump
const float kLowestEv = -9.0;
const float kHighestEv = 9.0;
const int kSampleSide = 64;
const int kBins = 64;

@pass
@fragment
// Each texel is the brightness of its part of the picture, as a fraction of the EV range. It is measured in the light
// that the final pass multiplies by the exposure, the square of the picture's values.
void main() {
  float quarter = 0.25 / float(kSampleSide);
  vec3 light = vec3(0.0);
  for (int i = 0; i < 4; ++i) {
    vec3 c = texture(_MainTex, vUV + quarter * vec2(i % 2 * 2 - 1, i / 2 * 2 - 1)).rgb;
    light += c * c;
  }
  float luminance = dot(light * 0.25, vec3(0.2126, 0.7152, 0.0722));
  // A picture of half floats may hold what is not a number, which would lose the exposure for good.
  if (isnan(luminance) || isinf(luminance)) luminance = 0.0;
  float ev = (log2(max(luminance, 1e-6)) - kLowestEv) / (kHighestEv - kLowestEv);
  fragColor = vec4(clamp(ev, 0.0, 1.0));
}

@pass
@fragment
// Bin x counts the part of the picture whose brightness falls in it, and the sum of that brightness.
void main() {
  int bin = int(gl_FragCoord.x);
  float count = 0.0, sum = 0.0;
  for (int y = 0; y < kSampleSide; ++y) {
    for (int x = 0; x < kSampleSide; ++x) {
      float ev = texelFetch(_MainTex, ivec2(x, y), 0).r;
      if (min(int(ev * float(kBins)), kBins - 1) == bin) {
        count += 1.0;
        sum += ev;
      }
    }
  }
  float samples = float(kSampleSide * kSampleSide);
  fragColor = vec4(count / samples, sum / samples, 0.0, 1.0);
}

@pass
@fragment
float AverageEv() {
  float total = 0.0;
  for (int i = 0; i < kBins; ++i) total += texelFetch(_MainTex, ivec2(i, 0), 0).r;
  float low = total * _Filtering.x * 0.01, high = total * _Filtering.y * 0.01;
  float below = 0.0, kept = 0.0, sum = 0.0;
  for (int i = 0; i < kBins; ++i) {
    vec2 bin = texelFetch(_MainTex, ivec2(i, 0), 0).rg;
    if (bin.r > 0.0) {
      float taken = clamp(min(below + bin.r, high) - max(below, low), 0.0, bin.r);
      sum += taken * bin.g / bin.r;
      kept += taken;
    }
    below += bin.r;
  }
  return kept > 0.0 ? mix(kLowestEv, kHighestEv, sum / kept) : 0.0;
}

void main() {
  float wanted = log2(_Range.z) - clamp(AverageEv(), _Range.x, _Range.y);
  float last = log2(max(texture(_PreviousExposure, vec2(0.5)).r, 1e-6));
  float change = wanted - last;
  float speed = change < 0.0 ? _Adaptation.x : _Adaptation.y;
  bool jumps = _Adaptation.w > 0.5 || isnan(last) || isinf(last);
  float exposure = jumps ? wanted : last + sign(change) * min(abs(change), speed * _Adaptation.z);
  fragColor = vec4(vec3(exp2(exposure)), 1.0);
}
)";

// In the order of the `@pass` blocks in `kShader`.
enum Pass { Measure, Count, Adapt };

struct PropertyIds {
  PropertyId Measured = "_AutoExposureMeasured";
  PropertyId Histogram = "_AutoExposureHistogram";
  PropertyId Previous = "_PreviousExposure";
  PropertyId Filtering = "_Filtering";
  PropertyId Range = "_Range";
  PropertyId Adaptation = "_Adaptation";
  PropertyId Exposure = "_AutoExposureTex";
};

const PropertyIds& Ids() {
  static const PropertyIds ids;
  return ids;
}

}  // namespace

void AutoExposureRenderer::Render(PostProcessRenderContext& context) {
  if (!shader_) shader_ = StackShader("Hidden/Kelt/PostProcessing/AutoExposure", kShader);
  // `PrepareExposures` stands first because `||` can skip its right side: the other way round, a
  // history reset in the first frame would leave both textures null.
  const bool startsAgain = PrepareExposures() || context.historyReset;
  PropertySheet& sheet = context.propertySheets.Get(shader_);
  SetValues(context, sheet.properties, startsAgain);
  sheet.properties.SetTexture(Ids().Previous, exposures_[latest_]);
  // The new exposure goes to the other texture, since a draw should not read the texture it
  // writes.
  const Ref<RenderTexture>& next = exposures_[1 - latest_];

  CommandBuffer& command = context.command;
  command.BeginSample("AutoExposure");
  command.GetTemporaryRT(Ids().Measured, kSampleSide, kSampleSide, 0, FilterMode::Point, RenderTextureFormat::ARGBHalf);
  command.GetTemporaryRT(Ids().Histogram, kBins, 1, 0, FilterMode::Point, RenderTextureFormat::ARGBHalf);
  command.BlitFullscreenTriangle(context.source, Ids().Measured, sheet, Measure);
  command.BlitFullscreenTriangle(Ids().Measured, Ids().Histogram, sheet, Count);
  command.BlitFullscreenTriangle(Ids().Histogram, next, sheet, Adapt);
  command.ReleaseTemporaryRT(Ids().Measured);
  command.ReleaseTemporaryRT(Ids().Histogram);
  command.EndSample("AutoExposure");
  // Swapped while recording, after both textures were picked: `next` stays bound to the same
  // element, and the next frame reads it as the previous exposure.
  latest_ = 1 - latest_;
  if (context.uberSheet) context.uberSheet->properties.SetTexture(Ids().Exposure, next);
}

void AutoExposureRenderer::SetValues(const PostProcessRenderContext& context, PropertyBlock& properties,
                                     bool startsAgain) const {
  const AutoExposure& s = settings();
  // Capping the lower limit at 99 leaves room for an upper one at least 1 higher, so the kept band
  // is not empty: 95 and 50 become 95 and 96.
  const float low = std::clamp(s.filtering.value.x, 0.0f, 99.0f);
  const float high = std::clamp(s.filtering.value.y, low + 1, 100.0f);
  properties.SetVector(Ids().Filtering, {low, high, 0, 0});
  // Takes the limits in either order: 3 and -2 give a range from -2 to 3.
  const float darkest = std::clamp(std::min(s.minLuminance.value, s.maxLuminance.value), kLowestEv, kHighestEv);
  const float brightest = std::clamp(std::max(s.minLuminance.value, s.maxLuminance.value), kLowestEv, kHighestEv);
  // The shader takes log2 of the key value, so 0 is raised to 1e-4, and a value that is not finite
  // becomes 1.
  properties.SetVector(
      Ids().Range, {darkest, brightest, std::isfinite(s.keyValue.value) ? std::max(s.keyValue.value, 1e-4f) : 1.0f, 0});
  const bool jumps = startsAgain || s.eyeAdaptation == EyeAdaptation::Fixed;
  // A negative speed would move the exposure away from its goal; 0 holds it still.
  properties.SetVector(Ids().Adaptation, {std::max(s.speedUp.value, 0.0f), std::max(s.speedDown.value, 0.0f),
                                          context.deltaTime, jumps ? 1.0f : 0.0f});
}

// True when the textures are new and hold no exposure yet, which makes the caller jump to the
// wanted value instead of adapting from them.
bool AutoExposureRenderer::PrepareExposures() {
  if (exposures_[0]) return false;
  for (Ref<RenderTexture>& exposure : exposures_) {
    exposure = New<RenderTexture>(1, 1, 0, RenderTextureFormat::ARGBHalf);
    exposure->SetFilterMode(FilterMode::Point);
  }
  return true;
}

// Runs each frame that the effect is off, so it must cope with textures already gone. Nulling them
// makes `PrepareExposures` start afresh when the effect returns.
void AutoExposureRenderer::Release() {
  for (Ref<RenderTexture>& exposure : exposures_) {
    if (exposure) DestroyImmediate(exposure);
    exposure = nullptr;
  }
  latest_ = 0;
}

void DescribeAutoExposure(reflect::Registry& types, std::string_view fullName) {
  types.Enum<EyeAdaptation>("EyeAdaptation",
                            {{"Progressive", EyeAdaptation::Progressive}, {"Fixed", EyeAdaptation::Fixed}});
  // `filtering` is one parameter, so overriding it sets both percentages together.
  EffectDescription<AutoExposure>(types, fullName)
      .Add<&AutoExposure::filtering>("filtering")
      .Add<&AutoExposure::minLuminance>("minLuminance")
      .Add<&AutoExposure::maxLuminance>("maxLuminance")
      .Add<&AutoExposure::keyValue>("keyValue")
      .Add<&AutoExposure::eyeAdaptation>("eyeAdaptation")
      .Add<&AutoExposure::speedUp>("speedUp")
      .Add<&AutoExposure::speedDown>("speedDown");
}

}  // namespace kelt
