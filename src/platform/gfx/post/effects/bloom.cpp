#include "platform/gfx/post/effects/bloom.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/gfx/device/graphics_device.h"
#include "platform/gfx/post/effect_description.h"
#include "platform/gfx/post/uber_pass.h"
#include "platform/gfx/shading/material.h"

namespace kelt {
namespace {

// The targets hold half floats where the device can draw them. Where it cannot they hold eight bits, and store the
// square root of the light, which keeps the faint rim of the glow from banding; filtering square roots then loses a
// little light at each level.
constexpr std::string_view kBloomShader = R"(
@property _BloomTex texture black
@property _AutoExposureTex texture white
@property _Threshold vector 1 0.5 1 0.5
@property _Clamp float 65472
@property _Scatter float 0.5
@property _SquareRoots float 1

vec3 Light(sampler2D image, vec2 uv) {
  vec3 stored = texture(image, uv).rgb;
  return _SquareRoots > 0.5 ? stored * stored : stored;
}
vec4 Stored(vec3 light) { return vec4(_SquareRoots > 0.5 ? sqrt(clamp(light, 0.0, 1.0)) : light, 1.0); }

// The source is the picture itself, whose light the final pass takes as the square of its values.
vec3 PictureLight(vec2 uv) {
  vec3 c = texture(_MainTex, uv).rgb;
  return min(c * c * texture(_AutoExposureTex, vec2(0.5)).r, vec3(_Clamp));
}

// The part above the threshold: x the threshold, y where the knee starts, z twice the knee, w a quarter over it.
vec3 AboveThreshold(vec3 light) {
  float peak = max(light.r, max(light.g, light.b));
  float soft = clamp(peak - _Threshold.y, 0.0, _Threshold.z);
  soft = soft * soft * _Threshold.w;
  return light * max(soft, peak - _Threshold.x) / max(peak, 1e-4);
}

// Thirteen taps in overlapping boxes, which keep a small highlight from flickering as it moves.
vec3 Box13(vec2 uv, vec2 texel, bool picture) {
#define TAP(x, y) (picture ? PictureLight(uv + texel * vec2(x, y)) : Light(_MainTex, uv + texel * vec2(x, y)))
  vec3 a = TAP(-1.0, -1.0), b = TAP(0.0, -1.0), c = TAP(1.0, -1.0);
  vec3 d = TAP(-0.5, -0.5), e = TAP(0.5, -0.5);
  vec3 f = TAP(-1.0, 0.0), g = TAP(0.0, 0.0), h = TAP(1.0, 0.0);
  vec3 i = TAP(-0.5, 0.5), j = TAP(0.5, 0.5);
  vec3 k = TAP(-1.0, 1.0), l = TAP(0.0, 1.0), m = TAP(1.0, 1.0);
#undef TAP
  return (d + e + i + j) * 0.125 + (a + b + g + f) * 0.03125 + (b + c + h + g) * 0.03125 +
         (f + g + l + k) * 0.03125 + (g + h + m + l) * 0.03125;
}

vec3 Box4(vec2 uv, vec2 texel, bool picture) {
  vec4 d = texel.xyxy * vec4(-0.5, -0.5, 0.5, 0.5);
  if (picture) return (PictureLight(uv + d.xy) + PictureLight(uv + d.zy) + PictureLight(uv + d.xw) +
                       PictureLight(uv + d.zw)) * 0.25;
  return (Light(_MainTex, uv + d.xy) + Light(_MainTex, uv + d.zy) + Light(_MainTex, uv + d.xw) +
          Light(_MainTex, uv + d.zw)) * 0.25;
}

vec3 Tent9(vec2 uv, vec2 d) {
  vec3 s = Light(_MainTex, uv - d) + Light(_MainTex, uv + vec2(0.0, -d.y)) * 2.0 + Light(_MainTex, uv + vec2(d.x, -d.y));
  s += Light(_MainTex, uv + vec2(-d.x, 0.0)) * 2.0 + Light(_MainTex, uv) * 4.0 + Light(_MainTex, uv + vec2(d.x, 0.0)) * 2.0;
  s += Light(_MainTex, uv + vec2(-d.x, d.y)) + Light(_MainTex, uv + vec2(0.0, d.y)) * 2.0 + Light(_MainTex, uv + d);
  return s / 16.0;
}

// The wider levels, upsampled, join this level's own picture in _BloomTex. _Scatter is their share of the weight of
// all the levels from this one down, so that the result is the mean of all of them: each level then holds the same
// light, and a deeper pyramid spreads it wider without adding to it. A mean also keeps within eight bits.
vec4 Combined(vec3 wider) { return Stored(mix(Light(_BloomTex, vUV), wider, _Scatter)); }

@pass
@fragment
void main() { fragColor = Stored(AboveThreshold(Box13(vUV, _MainTex_TexelSize.xy, true))); }
@pass
@fragment
void main() { fragColor = Stored(AboveThreshold(Box4(vUV, _MainTex_TexelSize.xy, true))); }
@pass
@fragment
void main() { fragColor = Stored(Box13(vUV, _MainTex_TexelSize.xy, false)); }
@pass
@fragment
void main() { fragColor = Stored(Box4(vUV, _MainTex_TexelSize.xy, false)); }
@pass
@fragment
void main() { fragColor = Combined(Tent9(vUV, _MainTex_TexelSize.xy)); }
@pass
@fragment
void main() { fragColor = Combined(Box4(vUV, _MainTex_TexelSize.xy, false)); }
)";

enum Pass { Prefilter13, Prefilter4, Downsample13, Downsample4, UpsampleTent, UpsampleBox };

struct Ids {
  PropertyId threshold = "_Threshold";
  PropertyId clamp = "_Clamp";
  PropertyId scatter = "_Scatter";
  PropertyId squareRoots = "_SquareRoots";
  PropertyId bloomTex = "_BloomTex";
  PropertyId autoExposureTex = "_AutoExposureTex";
  PropertyId bloomSettings = "_Bloom_Settings";
  PropertyId bloomColor = "_Bloom_Color";
  PropertyId dirtTex = "_Bloom_DirtTex";
  PropertyId dirtIntensity = "_Bloom_DirtIntensity";
};

const Ids& ids() {
  static const Ids instance;
  return instance;
}

float ToLight(float value) { return value * value; }

Color ToLight(Color color) { return {ToLight(color.r), ToLight(color.g), ToLight(color.b), color.a}; }

int Half(int side) { return std::max(side / 2, 1); }

// Eight bits where the device cannot draw half floats.
constexpr RenderTextureFormat kFormat = RenderTextureFormat::ARGBHalf;
// A level left over by less than this is not worth its two passes.
constexpr float kLeastWeight = 0.01f;

}  // namespace

void BloomRenderer::Init() {
  shader_ = StackShader("Hidden/Kelt/PostProcessing/Bloom", kBloomShader);
  for (int i = 0; i < kMaxPyramidSize; ++i) {
    pyramid_[i] = {"_BloomMipDown" + std::to_string(i), "_BloomMipUp" + std::to_string(i)};
  }
}

void BloomRenderer::Render(PostProcessRenderContext& context) {
  PropertySheet& sheet = context.propertySheets.Get(shader_);
  sheet.properties.Clear();
  // The exposure that the final pass applies also decides what is bright enough to glow.
  if (context.uberSheet) {
    if (const Ref<Texture> exposure = context.uberSheet->properties.GetTexture(ids().autoExposureTex)) {
      sheet.properties.SetTexture(ids().autoExposureTex, exposure);
    }
  }
  const float threshold = ToLight(settings().threshold);
  const float knee = threshold * std::clamp(settings().softKnee.value, 0.0f, 1.0f) + 1e-5f;
  sheet.properties.SetVector(ids().threshold, {threshold, threshold - knee, knee * 2, 0.25f / knee});
  sheet.properties.SetFloat(ids().clamp, ToLight(settings().clamp));
  const bool squareRoots = !GraphicsDevice::canDrawHalfFloats();
  sheet.properties.SetFloat(ids().squareRoots, squareRoots ? 1.0f : 0.0f);

  context.command.BeginSample("Bloom");
  const Depth depth = DepthFor(context);
  RecordDownChain(context, sheet, depth.levels);
  const PropertyId glow = RecordUpChain(context, sheet, depth);
  context.command.SetGlobalTexture(ids().bloomTex, glow);
  SetCompositeValues(context, squareRoots);
  context.command.EndSample("Bloom");
}

BloomRenderer::Depth BloomRenderer::DepthFor(const PostProcessRenderContext& context) const {
  const int side = std::max(Half(context.screenWidth), Half(context.screenHeight));
  // At the greatest diffusion the widest level is a pixel or two across, whatever the screen.
  const float logs = std::log2(static_cast<float>(side)) + std::clamp(settings().diffusion.value, 1.0f, 10.0f) - 10;
  const float whole = std::floor(logs);
  // The fraction of a level left over is the weight of one more level, so that the glow widens smoothly with the
  // diffusion instead of in steps.
  const float fraction = logs - whole;
  if (whole < 1) return {1, 1};
  if (whole >= kMaxPyramidSize) return {kMaxPyramidSize, 1};
  if (fraction < kLeastWeight) return {static_cast<int>(whole), 1};
  return {static_cast<int>(whole) + 1, fraction};
}

void BloomRenderer::RecordDownChain(PostProcessRenderContext& context, PropertySheet& sheet, int levels) {
  int width = Half(context.screenWidth);
  int height = Half(context.screenHeight);
  const bool fast = settings().fastMode;
  RenderTargetId last = context.source;
  for (int i = 0; i < levels; ++i) {
    const Level& level = pyramid_[i];
    context.GetScreenSpaceTemporaryRT(level.down, 0, kFormat, FilterMode::Bilinear, width, height);
    if (i + 1 < levels) context.GetScreenSpaceTemporaryRT(level.up, 0, kFormat, FilterMode::Bilinear, width, height);
    const int pass = i == 0 ? (fast ? Prefilter4 : Prefilter13) : (fast ? Downsample4 : Downsample13);
    context.command.BlitFullscreenTriangle(last, level.down, sheet, pass);
    last = level.down;
    width = Half(width);
    height = Half(height);
  }
}

PropertyId BloomRenderer::RecordUpChain(PostProcessRenderContext& context, PropertySheet& sheet, const Depth& depth) {
  const int pass = settings().fastMode ? UpsampleBox : UpsampleTent;
  PropertyId last = pyramid_[depth.levels - 1].down;
  // The weight of the levels below the one being drawn: each counts once, the deepest by its share of a level.
  float below = depth.lastWeight;
  for (int i = depth.levels - 2; i >= 0; --i) {
    // Each blit keeps the sheet as it is now, so every level gets its own share.
    sheet.properties.SetFloat(ids().scatter, below / (below + 1));
    context.command.SetGlobalTexture(ids().bloomTex, pyramid_[i].down);
    context.command.BlitFullscreenTriangle(last, pyramid_[i].up, sheet, pass);
    last = pyramid_[i].up;
    below += 1;
  }
  return last;
}

void BloomRenderer::SetCompositeValues(PostProcessRenderContext& context, bool squareRoots) const {
  PropertySheet& uber = *context.uberSheet;
  uber.material->EnableKeyword("BLOOM");
  // The pyramid gives back the light above the threshold, spread but no more of it: at an intensity of 1 the glow adds
  // as much light as lies above the threshold.
  uber.properties.SetVector(ids().bloomSettings,
                            {settings().intensity, settings().fastMode ? 1.0f : 0.0f, squareRoots ? 1.0f : 0.0f, 0});
  uber.properties.SetColor(ids().bloomColor, ToLight(settings().color));
  const Ref<Texture> dirt = settings().dirtTexture;
  if (dirt && settings().dirtIntensity > 0) {
    uber.material->EnableKeyword("BLOOM_DIRT");
    uber.properties.SetTexture(ids().dirtTex, dirt);
    uber.properties.SetFloat(ids().dirtIntensity, settings().dirtIntensity);
  }
}

void DescribeBloom(reflect::Registry& types, std::string_view fullName) {
  EffectDescription<Bloom>(types, fullName)
      .Add<&Bloom::intensity>("intensity")
      .Add<&Bloom::threshold>("threshold")
      .Add<&Bloom::softKnee>("softKnee")
      .Add<&Bloom::clamp>("clamp")
      .Add<&Bloom::diffusion>("diffusion")
      .Add<&Bloom::color>("color")
      .Add<&Bloom::fastMode>("fastMode")
      .Add<&Bloom::dirtTexture>("dirtTexture")
      .Add<&Bloom::dirtIntensity>("dirtIntensity");
}

}  // namespace kelt
