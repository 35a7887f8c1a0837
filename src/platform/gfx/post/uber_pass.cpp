#include "platform/gfx/post/uber_pass.h"

#include <fmt/core.h>

#include <algorithm>
#include <map>
#include <string>

#include "platform/gfx/cameras/camera.h"
#include "platform/gfx/device/graphics_device.h"
#include "platform/gfx/post/effects/auto_exposure.h"
#include "platform/gfx/post/effects/color_grading.h"
#include "platform/gfx/screen.h"
#include "platform/gfx/shading/material.h"
#include "platform/gfx/shading/shader.h"

namespace kelt {
namespace {

// The picture holds display values, and its light is taken as their square: cheap both ways, and exact there and
// back. Exposure and bloom act on that light, in which the exposure is also measured; grading looks the result up in
// a baked table, which holds the exact colour science, so that what it costs does not depend on how many of its values
// are set; vignette and grain act on what the display shows. Every part is a keyword, so a frame pays only for the
// effects that are on, and each costs as few reads of a texture as it can: those are what a pixel pays for most.
constexpr std::string_view kUberShader = R"(
@keywords AUTO_EXPOSURE BLOOM BLOOM_DIRT CHROMATIC_ABERRATION DISTORT COLOR_GRADING_LDR COLOR_GRADING_HDR COLOR_GRADING_CLIP VIGNETTE GRAIN DITHER
@property _AutoExposureTex texture white
@property _BloomTex texture black
@property _Bloom_DirtTex texture black
@property _Bloom_Settings vector 0 0 0 0        // x: strength, y: 1 for the fast one-tap composite, z: 1 for square roots
@property _Bloom_Color color 1 1 1 1
@property _Bloom_DirtIntensity float 0
@property _ChromaticAberration_Near color 1 0 0 0
@property _ChromaticAberration_Middle color 0 1 0 0
@property _ChromaticAberration_Far color 0 0 1 0
@property _ChromaticAberration_Amount float 0
@property _Distortion_Center vector 0.5 0.5 1 1  // xy: the centre, zw: how much acts across and up
@property _Distortion_Settings vector 0 1 0 0    // x: strength, y: one over the scale
@property _Lut3D_Params vector 1 0 0 0            // the scale and the offset to the centres of the end texels
@property _Vignette_Color color 0 0 0 1
@property _Vignette_Center vector 0.5 0.5 1 0     // xy: the centre, z: the screen's aspect when rounded, else 1
@property _Vignette_Settings vector 2 1 1 0       // where it sets in, one over its width, roundness
@property _Grain_Params vector 0 0 1 0            // luminance contribution, intensity, grains a pixel, coloured
@property _Grain_Seed vector 0 0 0 0              // xy: where the grains lie this frame, z: the frame
@fragment
uniform highp sampler3D _Lut3D;

vec2 Distorted(vec2 uv) {
#ifdef DISTORT
  vec2 d = uv - _Distortion_Center.xy;
  return _Distortion_Center.xy + (d + d * (_Distortion_Settings.x * dot(d, d)) * _Distortion_Center.zw) *
                                     _Distortion_Settings.y;
#else
  return uv;
#endif
}

// Three copies, each in a colour of the spectrum, along the line to the centre: the farther out, the wider apart.
vec4 Picture(vec2 uv) {
  vec4 picture = texture(_MainTex, uv);
#ifdef CHROMATIC_ABERRATION
  vec2 fromCenter = 2.0 * vUV - 1.0;
  vec2 apart = fromCenter * (dot(fromCenter, fromCenter) * _ChromaticAberration_Amount / -3.0);
  picture.rgb = picture.rgb * _ChromaticAberration_Near.rgb +
                texture(_MainTex, uv + apart).rgb * _ChromaticAberration_Middle.rgb +
                texture(_MainTex, uv + 2.0 * apart).rgb * _ChromaticAberration_Far.rgb;
#endif
  return picture;
}

// The glow's light, from a target that holds it or, in eight bits, its square root.
vec3 GlowAt(vec2 uv) {
  vec3 s = texture(_BloomTex, uv).rgb;
  return _Bloom_Settings.z > 0.5 ? s * s : s;
}

vec3 Glow(vec2 uv) {
  if (_Bloom_Settings.y > 0.5) return GlowAt(uv) * _Bloom_Settings.x;
  // A wider footprint over the half-size level hides its texels.
  vec2 d = _BloomTex_TexelSize.xy * 0.5;
  return (GlowAt(uv - d) + GlowAt(uv + d) + GlowAt(uv + vec2(d.x, -d.y)) + GlowAt(uv + vec2(-d.x, d.y))) *
         (0.25 * _Bloom_Settings.x);
}

vec3 Lookup(vec3 c) { return texture(_Lut3D, clamp(c, 0.0, 1.0) * _Lut3D_Params.x + _Lut3D_Params.y).rgb; }

#ifdef GRAIN
// Random in each channel at a corner of the grains, a new draw each frame: a hash of a few multiplications and
// fractions, which costs less than a read.
vec3 Random(vec2 corner) {
  vec3 p = fract(vec3(corner, _Grain_Seed.z) * vec3(0.1031, 0.1030, 0.0973));
  p += dot(p, p.yxz + 33.33);
  return fract((p.xxy + p.yxx) * p.zyx);
}

// Blended across each grain, as a filtered tile of noise would be.
vec3 Noise() {
  vec2 p = gl_FragCoord.xy * _Grain_Params.z + _Grain_Seed.xy;
  vec2 cell = floor(p), f = p - cell;
  vec3 below = mix(Random(cell), Random(cell + vec2(1.0, 0.0)), f.x);
  vec3 above = mix(Random(cell + vec2(0.0, 1.0)), Random(cell + vec2(1.0, 1.0)), f.x);
  return mix(below, above, f.y);
}
#endif

#ifdef DITHER
// Where the target keeps eight bits, a smooth gradient rounds to bands one level apart. Adding noise of up to a level
// each way, most often little, before the rounding leaves an error that no longer follows the picture, so the bands
// become a fine, even grain far below what grain itself adds. The noise is a fixed pattern of the pixel's place, finely
// spread as blue noise is, so that a frame that repeats the last draws the same and keeps its picture; it is made
// triangular, which keeps the grain's strength the same at every shade. It narrows to nothing at black and white,
// which stay exact.
vec3 Dithered(vec3 color) {
  highp vec2 p = gl_FragCoord.xy;
  highp float even = fract(52.9829189 * fract(dot(p, vec2(0.06711056, 0.00583715))));
  float n = even * 2.0 - 1.0;
  n = sign(n) * (1.0 - sqrt(1.0 - abs(n)));
  return color + n * clamp(min(color, 1.0 - color), 0.0, 1.0 / 255.0);
}
#endif

// Exposure and bloom change the light; without them the picture's values are graded as they are.
#if defined(AUTO_EXPOSURE) || defined(BLOOM) || defined(COLOR_GRADING_HDR)
#define USES_LIGHT 1
#endif

void main() {
  vec2 uv = Distorted(vUV);
  vec4 picture = Picture(uv);
#ifdef USES_LIGHT
  vec3 light = picture.rgb * picture.rgb;
#ifdef AUTO_EXPOSURE
  light *= texture(_AutoExposureTex, vec2(0.5)).r;
#endif
#ifdef BLOOM
  vec3 glow = Glow(uv) * _Bloom_Color.rgb;
  light += glow;
#ifdef BLOOM_DIRT
  light += glow * texture(_Bloom_DirtTex, uv).rgb * _Bloom_DirtIntensity;
#endif
#endif
#ifdef COLOR_GRADING_HDR
  // The table's input runs from black to no end of light, closest where the eye tells most apart.
  vec3 color = Lookup(sqrt(light / (light + 1.0)));
#else
  vec3 color = sqrt(light);
#endif
#else
  vec3 color = picture.rgb;
#endif
#ifdef COLOR_GRADING_LDR
  color = Lookup(color);
#endif
#ifdef COLOR_GRADING_CLIP
  // What a grading that changes no colour still does: it keeps the picture within the display's range.
  color = clamp(color, 0.0, 1.0);
#endif
#ifdef VIGNETTE
  // Between a rounded box and an ellipse, and darker from where the intensity sets it in, over the smoothness.
  vec2 d = abs(vUV - _Vignette_Center.xy) * vec2(2.0 * _Vignette_Center.z, 2.0);
  float r = mix(max(d.x, d.y), length(d), _Vignette_Settings.z);
  float dark = clamp((r - _Vignette_Settings.x) * _Vignette_Settings.y, 0.0, 1.0);
  color *= mix(vec3(1.0), _Vignette_Color.rgb, dark * dark * (3.0 - 2.0 * dark));
#endif
#ifdef GRAIN
  vec3 grain = Noise() * 2.0 - 1.0;
  if (_Grain_Params.w < 0.5) grain = grain.ggg;
  float lum = mix(1.0, 1.0 - sqrt(dot(min(color, 1.0), vec3(0.2126, 0.7152, 0.0722))), _Grain_Params.x);
  color = max(color + color * grain * (_Grain_Params.y * lum), 0.0);
#endif
#ifdef DITHER
  color = Dithered(color);
#endif
  fragColor = vec4(color, picture.a);
}
)";

// Whether a target of this format keeps eight bits a channel, and so nothing beyond white.
bool KeepsEightBits(RenderTextureFormat format) {
  return format != RenderTextureFormat::ARGBHalf || !GraphicsDevice::canDrawHalfFloats();
}

// Whether the pass's output is rounded to eight bits a channel. A temporary by name takes the picture's format.
bool RoundsToEightBits(const PostProcessRenderContext& context) {
  const Ref<RenderTexture>& target = context.destination.texture;
  return KeepsEightBits(target ? target->format() : context.sourceFormat);
}

}  // namespace

Ref<Shader> StackShader(std::string_view name, std::string_view text) {
  static std::map<std::string, Ref<Shader>, std::less<>> shaders;
  const auto found = shaders.find(name);
  if (found != shaders.end() && found->second) return found->second;
  // What every pass of the stack shares: it draws the whole target from "_MainTex", over whatever is there.
  const std::string source = fmt::format(
      "@shader {}\n@property _MainTex texture black\n@ztest Always\n@zwrite Off\n@cull Off\n{}", name, text);
  Ref<Shader> shader = New<Shader>(source, std::string(name));
  shaders.insert_or_assign(std::string(name), shader);
  return shader;
}

bool UberPass::ChangesThePicture(const Camera& camera) const {
  // The camera's picture takes the format of what it draws into.
  const Ref<RenderTexture> target = camera.targetTexture ? camera.targetTexture : Screen::target();
  const bool beyondWhite = !KeepsEightBits(target->format());
  return std::ranges::any_of(effects, [&](PostProcessEffectRendererBase* effect) {
    const auto* grading = dynamic_cast<ColorGradingRenderer*>(effect);
    return !grading || beyondWhite || !grading->isNeutral();
  });
}

void UberPass::Render(PostProcessRenderContext& context) {
  if (!shader_) shader_ = StackShader("Hidden/Kelt/PostProcessing/Uber", kUberShader);
  PropertySheet& sheet = context.propertySheets.Get(shader_);
  sheet.properties.Clear();
  const std::vector<std::string> keywords = sheet.material->keywords();
  for (const std::string& keyword : keywords) sheet.material->DisableKeyword(keyword);
  context.command.BeginSample("UberPass");
  context.uberSheet = &sheet;
  for (PostProcessEffectRendererBase* effect : effects) {
    effect->Render(context);
    // The exposure's texture is white until the adaptation runs, so the pass samples it only then.
    if (dynamic_cast<AutoExposureRenderer*>(effect)) sheet.material->EnableKeyword("AUTO_EXPOSURE");
  }
  context.uberSheet = nullptr;
  if (RoundsToEightBits(context)) sheet.material->EnableKeyword("DITHER");
  context.command.BlitFullscreenTriangle(context.source, context.destination, sheet, 0);
  context.command.EndSample("UberPass");
}

void UberPass::Release() {}

}  // namespace kelt
