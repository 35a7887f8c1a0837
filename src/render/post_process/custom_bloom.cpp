/*
 * Records a bloom into the context's command buffer. Render picks the number of levels, the down
 * chain filters the source and shrinks it level by level, the up chain widens the smallest level
 * back to the first, and the last blit combines that glow with the source. The down chain takes
 * the temporary targets and Render releases them, so both have to work with the same number of
 * levels.
 */
#include "render/post_process/custom_bloom.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "assets/resourcer.h"

namespace kelt::effects {
namespace {

constexpr const char* kSampleName = "CustomBloom";

struct PropertyIds {
  PropertyId Intensity = "_Intensity";
  PropertyId Threshold = "_Threshold";
  PropertyId BlurSize = "_BlurSize";
  PropertyId BloomTex = "_BloomTex";
  PropertyId Color = "_Color";
  PropertyId BlackStrength = "_BlackStrength";
  PropertyId Params = "_Params";
  PropertyId SampleScale = "_SampleScale";
  PropertyId Iterator = "_Iterator";
};

const PropertyIds& Ids() {
  static const PropertyIds ids;
  return ids;
}

// Decodes an sRGB value, with a straight line near black and a power curve above it: 0.5 becomes
// about 0.214, and 1 stays 1.
float ToLinear(float srgb) { return srgb <= 0.04045f ? srgb / 12.92f : std::pow((srgb + 0.055f) / 1.055f, 2.4f); }

int Half(int side) { return std::max(side / 2, 1); }

}  // namespace

void CustomBloomRenderer::Init() {
  _shader = Resourcer::GetShader("Hidden/PostProcessing/CustomBloom_HLSL");
  // Each level has two names of its own, since the up chain still reads the targets of the down
  // chain.
  for (int i = 0; i < KMaxPyramidSize; ++i) {
    _mPyramid[i] = {"_BloomMipDown" + std::to_string(i), "_BloomMipUp" + std::to_string(i)};
  }
}

void CustomBloomRenderer::Render(PostProcessRenderContext& context) {
  if (!_shader) return;
  PropertySheet& sheet = context.propertySheets.Get(_shader);
  SetFilterValues(sheet.properties);

  // The fraction of a level that is left over widens the filter, so the glow grows smoothly with the diffusion.
  const auto longerSide = static_cast<float>(Half(std::max(context.screenWidth, context.screenHeight)));
  // At 1920 x 1080 with a diffusion of 7, the longer side is 960 and its logarithm about 9.91, so
  // logs is about 6.91. That gives 6 iterations and a sample scale of about 1.41. A small screen
  // or a low diffusion can bring logs below 1, and one level is still made.
  const float logs = std::log2(longerSide) + std::min(settings().diffusion.value, 10.0f) - 10;
  const int iterations = std::clamp(FloorToInt(logs), 1, KMaxPyramidSize);
  sheet.properties.SetFloat(Ids().SampleScale, 0.5f + logs - std::floor(logs));

  CommandBuffer& command = context.command;
  command.BeginSample(kSampleName);
  RecordDownChain(context, sheet, iterations);
  const PropertyId glow = RecordUpChain(command, sheet, iterations);

  const Color color = settings().color;
  sheet.properties.SetColor(Ids().Color, {ToLinear(color.r), ToLinear(color.g), ToLinear(color.b), color.a});
  // An intensity of 10 gives a factor of 1, and 0 gives 0.
  sheet.properties.SetFloat(Ids().Intensity, std::exp2(settings().intensity / 10) - 1);
  sheet.properties.SetFloat(Ids().Iterator, static_cast<float>(iterations));
  // The up chain used the same global name for its own inputs, so the finished glow is bound only
  // after it.
  command.SetGlobalTexture(Ids().BloomTex, glow);
  command.BlitFullscreenTriangle(context.source, context.destination, sheet, Combine);

  // Released after the last blit, because the glow itself is one of these targets. Only the levels
  // in use were taken.
  for (const Level& level : std::span(_mPyramid).first(iterations)) {
    command.ReleaseTemporaryRT(level.Down);
    command.ReleaseTemporaryRT(level.Up);
  }
  command.EndSample(kSampleName);
}

void CustomBloomRenderer::SetFilterValues(PropertyBlock& properties) const {
  const float threshold = ToLinear(settings().threshold);
  const float knee = threshold * settings().softKnee + 0.00001f;
  // With a threshold of 1 and a softKnee of 0.5 the four values are about 1, 0.5, 1 and 0.5. The
  // small amount added to the knee keeps the last one from dividing by zero when the threshold or
  // softKnee is 0.
  properties.SetVector(Ids().Threshold, {threshold, threshold - knee, knee * 2, 0.25f / knee});
  properties.SetVector(Ids().Params, {ToLinear(settings().clamp)});
  properties.SetFloat(Ids().BlurSize, settings().blurSize);
  properties.SetFloat(Ids().BlackStrength, settings().blackStrength);
}

void CustomBloomRenderer::RecordDownChain(PostProcessRenderContext& context, const PropertySheet& sheet,
                                          int iterations) const {
  int width = Half(context.screenWidth) * (context.doubleWideStereo ? 2 : 1);
  int height = Half(context.screenHeight);
  RenderTargetId last = context.source;
  for (int i = 0; i < iterations; ++i) {
    const Level& level = _mPyramid[i];
    for (const PropertyId name : {level.Down, level.Up}) {
      context.GetScreenSpaceTemporaryRT(name, 0, context.sourceFormat, FilterMode::Bilinear, width, height);
    }
    // Only the first level reads the full picture and goes through PreFilter; each later one
    // shrinks the level before it.
    context.command.BlitFullscreenTriangle(last, level.Down, sheet, i == 0 ? PreFilter : DownSample);
    last = level.Down;
    // Two eyes side by side need an even width.
    width = std::max(width / 2 + (context.doubleWideStereo ? width / 2 % 2 : 0), 1);
    height = Half(height);
  }
}

PropertyId CustomBloomRenderer::RecordUpChain(CommandBuffer& command, const PropertySheet& sheet,
                                              int iterations) const {
  // The smallest level has nothing below it to blend in, so its Down target starts the way up.
  // With a single iteration the loop is skipped and this is already the glow.
  PropertyId lastUp = _mPyramid[iterations - 1].Down;
  for (int i = iterations - 2; i >= 0; --i) {
    // Each step gets two inputs: the wider blur from below as the blit's source, and the Down
    // target of its own size through BloomTex.
    command.SetGlobalTexture(Ids().BloomTex, _mPyramid[i].Down);
    command.BlitFullscreenTriangle(lastUp, _mPyramid[i].Up, sheet, UpSample);
    lastUp = _mPyramid[i].Up;
  }
  return lastUp;
}

}  // namespace kelt::effects
