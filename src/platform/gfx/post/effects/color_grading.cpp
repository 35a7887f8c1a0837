/*
 * Bakes the colour grading on the CPU into a cube of display colours, so that the final pass needs
 * only a lookup in place of the whole calculation. For each texel, InputOf gives the linear light
 * it stands for, Grade applies the settings, and DisplayOf applies the tone curve and the sRGB
 * encoding. Render bakes only when there is no cube or the hash of the settings differs from that
 * of the last bake. Neutral settings skip the cube altogether.
 */
#include "platform/gfx/post/effects/color_grading.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/gfx/post/effect_description.h"
#include "platform/gfx/shading/material.h"
#include "platform/gfx/textures/texture_3d.h"

namespace kelt {
namespace {

constexpr int kSize = ColorGradingRenderer::kLookupSize;
// What the last texel of the high definition table stands for.
constexpr float kBrightest = 1024;
// The pivot of the contrast: light of this value stays the same at any contrast.
constexpr float kMiddleGrey = 0.18f;

// One count for all renderers together; Release does not reset it.
int64_t bakeTotal = 0;

struct Rgb {
  float r = 0, g = 0, b = 0;
};

Rgb operator*(Rgb a, Rgb b) { return {a.r * b.r, a.g * b.g, a.b * b.b}; }
Rgb operator*(Rgb a, float s) { return {a.r * s, a.g * s, a.b * s}; }
Rgb operator+(Rgb a, Rgb b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }

template <class F>
Rgb Each(Rgb c, F f) {
  return {f(c.r), f(c.g), f(c.b)};
}

// There is no upper clamp, because InputOf passes values up to 32, the square root of kBrightest.
float SrgbToLinear(float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); }
// The clamp is where light above 1 is finally cut to white, after any tone curve.
float LinearToSrgb(float v) {
  v = std::clamp(v, 0.0f, 1.0f);
  return v <= 0.0031308f ? v * 12.92f : 1.055f * std::pow(v, 1 / 2.4f) - 0.055f;
}
Rgb ToLinear(Color c) { return {SrgbToLinear(c.r), SrgbToLinear(c.g), SrgbToLinear(c.b)}; }

float Luminance(Rgb c) { return c.r * 0.2126f + c.g * 0.7152f + c.b * 0.0722f; }

using Matrix3 = std::array<float, 9>;
// The matrix is stored row by row: the first three numbers make the first output channel.
Rgb Multiply(const Matrix3& m, Rgb c) {
  return {m[0] * c.r + m[1] * c.g + m[2] * c.b, m[3] * c.r + m[4] * c.g + m[5] * c.b,
          m[6] * c.r + m[7] * c.g + m[8] * c.b};
}

// Linear sRGB to the cone responses of the CAT02 adaptation, and back.
constexpr Matrix3 kLinearToLms = {0.390405f,   0.549941f,  0.00892632f, 0.0708416f, 0.963172f,
                                  0.00135775f, 0.0231082f, 0.128021f,   0.936245f};
constexpr Matrix3 kLmsToLinear = {2.85847f,     -1.62879f,  -0.024891f, -0.210182f, 1.1582f,
                                  0.000324281f, -0.041812f, -0.118169f, 1.06867f};

// Takes a white of luminance 1, so X is x / y and Z is what remains over y; the middle constants
// are the share of that luminance. y must not be 0.
Rgb ChromaticityToLms(float x, float y) {
  const float X = x / y, Z = (1 - x - y) / y;
  return {0.7328f * X + 0.4296f - 0.1624f * Z, -0.7036f * X + 1.6975f + 0.0061f * Z,
          0.0030f * X + 0.0136f + 0.9834f * Z};
}

// Adapts from a white that the temperature and tint move away from daylight back to daylight, so a positive
// temperature warms the picture and a positive tint turns it magenta.
Rgb WhiteBalanceGains(float temperature, float tint) {
  // At temperature 65 and tint 0, x falls to 0.26271, a bluish white, and the gains come to about
  // 1.10, 1.01 and 0.64, which warms the picture. Below 0 the temperature moves x twice as far for
  // each unit.
  const float t1 = temperature / 65, t2 = tint / 65;
  const float x = 0.31271f - t1 * (t1 < 0 ? 0.1f : 0.05f);
  // The y of daylight for this x: 0.31271 gives 0.32902. The tint then moves the white off that
  // curve; a higher y is a greener white, whose removal leaves magenta.
  const float daylightY = 2.87f * x - 3 * x * x - 0.27509507f;
  const Rgb source = ChromaticityToLms(x, daylightY + t2 * 0.05f);
  // What ChromaticityToLms gives for 0.31271 and 0.32902, so that a temperature and tint of 0
  // yield gains of 1. Change the two together.
  const Rgb daylight{0.949237f, 1.03542f, 1.08728f};
  return {daylight.r / source.r, daylight.g / source.g, daylight.b / source.b};
}

// Hue runs from 0 to 1, and the value may exceed 1, as light does. Expects channels of at least 0.
// Greys have no hue and get 0, which also avoids a division by a range of 0.
Rgb RgbToHsv(Rgb c) {
  const float high = std::max({c.r, c.g, c.b}), low = std::min({c.r, c.g, c.b});
  const float range = high - low;
  float hue = 0;
  if (range > 1e-6f) {
    if (high == c.r)
      hue = (c.g - c.b) / range;
    else if (high == c.g)
      hue = 2 + (c.b - c.r) / range;
    else
      hue = 4 + (c.r - c.g) / range;
    // Brings a negative hue back into the range: red 1, green 0, blue 0.5 gives -0.5, a sixth of
    // that is about -0.083, and the result is about 0.917.
    hue = hue / 6 - std::floor(hue / 6);
  }
  return {hue, high > 0 ? range / high : 0, high};
}

// Each channel is the same trapezoid over the hue, shifted by its offset. At hue 0, red has k = 5
// and keeps the full value, while green (3) and blue (1) drop by value times saturation.
Rgb HsvToRgb(Rgb hsv) {
  const auto channel = [&](float n) {
    const float k = std::fmod(n + hsv.r * 6, 6.0f);
    return hsv.b - hsv.b * hsv.g * std::clamp(std::min(k, 4 - k), 0.0f, 1.0f);
  };
  return {channel(5), channel(3), channel(1)};
}

Rgb Neutral(Rgb c) {
  // A filmic curve that keeps hues: a toe, a straight middle and a shoulder that reaches white at 11.2.
  const auto curve = [](float x) {
    constexpr float a = 0.15f, b = 0.5f, c = 0.1f, d = 0.2f, e = 0.02f, f = 0.3f;
    return (x * (a * x + c * b) + d * e) / (x * (a * x + b) + d * f) - e / f;
  };
  const float white = curve(11.2f);
  // The curve gives 0 for 0, so black stays black. The input is doubled first, so light of 5.6
  // reaches the 11.2 that maps to 1; brighter light ends above 1 and is cut by LinearToSrgb.
  return Each(c, [&](float v) { return curve(std::max(v, 0.0f) * 2) / white; });
}

// A rational curve that maps 0 to 0 and light of 1 to about 0.67. It levels off near 1.03, and
// LinearToSrgb cuts what exceeds 1.
Rgb Aces(Rgb c) {
  return Each(c, [](float v) {
    v = std::max(v, 0.0f) * 0.6f;
    return v * (2.51f * v + 0.03f) / (v * (2.43f * v + 0.59f) + 0.14f);
  });
}

/// The grading, on linear light.
class Grade {
 public:
  // Works out once what is the same for every texel. The settings are held by reference and read
  // again for each colour, so they must outlive this object.
  explicit Grade(const ColorGrading& s) : s_(s) {
    balance_ = WhiteBalanceGains(s.temperature, s.tint);
    filter_ = ToLinear(s.colorFilter);
    exposure_ = std::exp2(s.postExposure.value);
    const auto row = [](float r, float g, float b) { return Rgb{r / 100, g / 100, b / 100}; };
    mixer_ = {row(s.mixerRedOutRedIn, s.mixerRedOutGreenIn, s.mixerRedOutBlueIn),
              row(s.mixerGreenOutRedIn, s.mixerGreenOutGreenIn, s.mixerGreenOutBlueIn),
              row(s.mixerBlueOutRedIn, s.mixerBlueOutGreenIn, s.mixerBlueOutBlueIn)};
    // The wheel's w is added to each channel. Lift is an offset and takes a base of 1, so that a
    // neutral wheel of 1, 1, 1, 0 becomes 0; gain and gamma are factors and stay at 1.
    const auto rgb = [](Vector4 v, float base) { return Rgb{v.x + v.w - base, v.y + v.w - base, v.z + v.w - base}; };
    lift_ = rgb(s.lift, 1);
    gain_ = rgb(s.gain, 0);
    // The floor limits the power to 100 and avoids a division by 0. A gamma of 2 gives the power
    // 0.5, which raises 0.25 to 0.5.
    inverseGamma_ = Each(rgb(s.gamma, 0), [](float g) { return 1 / std::max(g, 0.01f); });
  }

  // The order matters, since the steps do not commute: exposure, white balance in cone space,
  // filter, mixer, hue, saturation, contrast, lift and gain, gamma.
  Rgb operator()(Rgb c) const {
    c = Multiply(kLmsToLinear, Multiply(kLinearToLms, c * exposure_) * balance_) * filter_;
    c = {Dot(mixer_[0], c), Dot(mixer_[1], c), Dot(mixer_[2], c)};
    // White balance and negative mixer shares can push a channel below 0, which the hue step
    // cannot take.
    c = Each(c, [](float v) { return std::max(v, 0.0f); });
    if (s_.hueShift != 0) {
      Rgb hsv = RgbToHsv(c);
      // The shift is in degrees. A sum above 1 needs no wrapping here, as HsvToRgb takes the
      // remainder: 0.9 shifted by 90 degrees is 1.15 and acts as 0.15.
      hsv.r += s_.hueShift / 360;
      c = HsvToRgb(hsv);
    }
    const float luminance = Luminance(c);
    const float saturation = 1 + std::clamp(s_.saturation.value, -100.0f, 100.0f) / 100;
    // At -100 every channel becomes the luminance; at 100 its distance from it doubles. That can
    // pass below 0, where the power in the contrast step would give NaN.
    c = Each(c, [&](float v) { return std::max(luminance + (v - luminance) * saturation, 0.0f); });
    const float contrast = 1 + std::clamp(s_.contrast.value, -100.0f, 100.0f) / 100;
    // A power around middle grey: at 100 the exponent is 2, so 0.36 becomes 0.72 and 0.09 becomes
    // 0.045. At -100 it is 0 and everything turns middle grey.
    c = Each(c, [&](float v) { return kMiddleGrey * std::pow(v / kMiddleGrey, contrast); });
    // Lift counts fully at black and not at all at 1: a lift of 0.1 turns 0 into 0.1, 0.5 into
    // 0.55 and leaves 1. Gain then scales the lifted result.
    c = gain_ * (c + lift_ * Rgb{1 - c.r, 1 - c.g, 1 - c.b});
    // A negative lift or gain can go below 0 again, and the fractional powers that follow need
    // values of at least 0.
    c = Each(c, [](float v) { return std::max(v, 0.0f); });
    return {std::pow(c.r, inverseGamma_.r), std::pow(c.g, inverseGamma_.g), std::pow(c.b, inverseGamma_.b)};
  }

 private:
  static float Dot(Rgb a, Rgb b) { return a.r * b.r + a.g * b.g + a.b * b.b; }

  const ColorGrading& s_;
  Rgb balance_, filter_, lift_, gain_, inverseGamma_;
  std::array<Rgb, 3> mixer_;
  float exposure_ = 1;
};

// What a texel of the lookup cube stands for: display values in low definition, a logarithm of the light in high.
Rgb InputOf(int r, int g, int b, GradingMode mode) {
  // Dividing by kSize - 1 puts the first texel at exactly 0 and the last at 1, which Render's
  // _Lut3D_Params relies on.
  const Rgb coordinate = Rgb{float(r), float(g), float(b)} * (1.0f / (kSize - 1));
  if (mode == GradingMode::LowDefinitionRange) return Each(coordinate, SrgbToLinear);
  // The final pass takes the square of the picture's values as its light L, and looks up sqrt(L / (L + 1)); the table
  // turns that back into true light.
  return Each(coordinate, [](float t) {
    // Solves t = sqrt(L / (L + 1)) for L: where t * t is 0.5, the light is 1. At t = 1 the divisor
    // would be 0; its floor gives 10000, which is then cut to kBrightest.
    const float light = std::min(t * t / std::max(1 - t * t, 1e-4f), kBrightest);
    return SrgbToLinear(std::sqrt(light));
  });
}

// The tone curve applies in high definition only; in low definition whatever the grading pushes
// above 1 is simply cut.
Rgb DisplayOf(Rgb light, const ColorGrading& s) {
  if (s.gradingMode == GradingMode::HighDefinitionRange) {
    if (s.tonemapper == Tonemapper::Neutral) light = Neutral(light);
    if (s.tonemapper == Tonemapper::ACES) light = Aces(light);
  }
  return Each(light, LinearToSrgb);
}

// One FNV-1a step for each byte, so the order of the calls matters. T must be trivially copyable
// and free of padding, whose bytes could differ between equal values.
template <class T>
void Mix(uint64_t& hash, const T& value) {
  unsigned char bytes[sizeof(T)];
  std::memcpy(bytes, &value, sizeof(T));
  for (const unsigned char byte : bytes) hash = (hash ^ byte) * 1099511628211ull;
}

}  // namespace

// The comparisons are exact on purpose: a value just off neutral costs a bake, but is never
// ignored. The tonemapper counts only in high definition, as in DisplayOf.
bool ColorGrading::IsNeutral() const {
  if (gradingMode == GradingMode::HighDefinitionRange && tonemapper != Tonemapper::None) return false;
  for (const float value : {temperature.value, tint.value, postExposure.value, hueShift.value, saturation.value,
                            contrast.value, mixerRedOutGreenIn.value, mixerRedOutBlueIn.value, mixerGreenOutRedIn.value,
                            mixerGreenOutBlueIn.value, mixerBlueOutRedIn.value, mixerBlueOutGreenIn.value}) {
    if (value != 0) return false;
  }
  for (const float value : {mixerRedOutRedIn.value, mixerGreenOutGreenIn.value, mixerBlueOutBlueIn.value}) {
    if (value != 100) return false;
  }
  const Color filter = colorFilter;
  if (filter.r != 1 || filter.g != 1 || filter.b != 1) return false;
  // A wheel's brightness adds to each of its channels.
  const auto each = [](Vector4 wheel, float neutral) {
    return wheel.x + wheel.w == neutral && wheel.y + wheel.w == neutral && wheel.z + wheel.w == neutral;
  };
  return each(lift, 1) && each(gamma, 1) && each(gain, 1);
}

int64_t ColorGradingRenderer::bakes() { return bakeTotal; }

void ColorGradingRenderer::Render(PostProcessRenderContext& context) {
  PropertySheet& uber = *context.uberSheet;
  // The cube and its hash are left alone here, so going back to the last baked grade needs no new
  // bake.
  if (settings().IsNeutral()) {
    uber.material->EnableKeyword("COLOR_GRADING_CLIP");
    return;
  }
  const uint64_t hash = HashOfValues();
  if (!lookup_ || hash != bakedHash_) {
    Bake();
    bakedHash_ = hash;
  }
  const bool high = settings().gradingMode == GradingMode::HighDefinitionRange;
  uber.material->EnableKeyword(high ? "COLOR_GRADING_HDR" : "COLOR_GRADING_LDR");
  uber.properties.SetTexture("_Lut3D", lookup_);
  // From the range 0 to 1 to the centres of the first and the last texel.
  uber.properties.SetVector("_Lut3D_Params", {(kSize - 1.0f) / kSize, 0.5f / kSize, 0, 0});
}

// The hash stays, so the null lookup is what makes the next Render with a grade bake again.
void ColorGradingRenderer::Release() {
  DestroyImmediate(lookup_);
  lookup_ = nullptr;
}

// Must cover every setting that Bake reads, or a change to it would leave the old cube in use. The
// tonemapper is included in low definition too, where changing it merely costs a bake.
uint64_t ColorGradingRenderer::HashOfValues() const {
  const ColorGrading& s = settings();
  uint64_t hash = 14695981039346656037ull;
  Mix(hash, s.gradingMode.value);
  Mix(hash, s.tonemapper.value);
  for (const float value :
       {s.temperature.value, s.tint.value, s.postExposure.value, s.hueShift.value, s.saturation.value, s.contrast.value,
        s.mixerRedOutRedIn.value, s.mixerRedOutGreenIn.value, s.mixerRedOutBlueIn.value, s.mixerGreenOutRedIn.value,
        s.mixerGreenOutGreenIn.value, s.mixerGreenOutBlueIn.value, s.mixerBlueOutRedIn.value,
        s.mixerBlueOutGreenIn.value, s.mixerBlueOutBlueIn.value}) {
    Mix(hash, value);
  }
  Mix(hash, s.colorFilter.value);
  for (const Vector4& wheel : {s.lift.value, s.gamma.value, s.gain.value}) Mix(hash, wheel);
  return hash;
}

// Runs the whole grade kSize cubed times on the calling thread. The texture is created once and
// refilled by later bakes.
void ColorGradingRenderer::Bake() {
  const ColorGrading& s = settings();
  const Grade grade(s);
  std::vector<Color32> texels(kSize * kSize * kSize);
  // Red across, green up and blue from slice to slice.
  for (int b = 0; b < kSize; ++b) {
    for (int g = 0; g < kSize; ++g) {
      for (int r = 0; r < kSize; ++r) {
        const Rgb out = DisplayOf(grade(InputOf(r, g, b, s.gradingMode)), s);
        texels[(b * kSize + g) * kSize + r] = Color32::From({out.r, out.g, out.b, 1});
      }
    }
  }
  if (!lookup_) lookup_ = New<Texture3D>(kSize, kSize, kSize);
  lookup_->SetPixels(texels);
  lookup_->Apply();
  ++bakeTotal;
}

// IsNeutral and HashOfValues list these settings by hand, so a setting added here must be added to
// both.
void DescribeColorGrading(reflect::Registry& types, std::string_view fullName) {
  types.Enum<GradingMode>("GradingMode", {{"LowDefinitionRange", GradingMode::LowDefinitionRange},
                                          {"HighDefinitionRange", GradingMode::HighDefinitionRange}});
  types.Enum<Tonemapper>("Tonemapper",
                         {{"None", Tonemapper::None}, {"Neutral", Tonemapper::Neutral}, {"ACES", Tonemapper::ACES}});
  EffectDescription<ColorGrading>(types, fullName)
      .Add<&ColorGrading::gradingMode>("gradingMode")
      .Add<&ColorGrading::tonemapper>("tonemapper")
      .Add<&ColorGrading::temperature>("temperature")
      .Add<&ColorGrading::tint>("tint")
      .Add<&ColorGrading::postExposure>("postExposure")
      .Add<&ColorGrading::colorFilter>("colorFilter")
      .Add<&ColorGrading::hueShift>("hueShift")
      .Add<&ColorGrading::saturation>("saturation")
      .Add<&ColorGrading::contrast>("contrast")
      .Add<&ColorGrading::mixerRedOutRedIn>("mixerRedOutRedIn")
      .Add<&ColorGrading::mixerRedOutGreenIn>("mixerRedOutGreenIn")
      .Add<&ColorGrading::mixerRedOutBlueIn>("mixerRedOutBlueIn")
      .Add<&ColorGrading::mixerGreenOutRedIn>("mixerGreenOutRedIn")
      .Add<&ColorGrading::mixerGreenOutGreenIn>("mixerGreenOutGreenIn")
      .Add<&ColorGrading::mixerGreenOutBlueIn>("mixerGreenOutBlueIn")
      .Add<&ColorGrading::mixerBlueOutRedIn>("mixerBlueOutRedIn")
      .Add<&ColorGrading::mixerBlueOutGreenIn>("mixerBlueOutGreenIn")
      .Add<&ColorGrading::mixerBlueOutBlueIn>("mixerBlueOutBlueIn")
      .Add<&ColorGrading::lift>("lift")
      .Add<&ColorGrading::gamma>("gamma")
      .Add<&ColorGrading::gain>("gain");
}

}  // namespace kelt
