#include "platform/gfx/post/uber_pass.h"

#include <map>
#include <string>

#include "platform/gfx/shading/material.h"
#include "platform/gfx/shading/shader.h"

namespace kelt {
namespace {

// The picture holds display values. Exposure, bloom and vignette act on its light; grading looks the result up in a
// baked table, so that what it costs does not depend on how many of its values are set. Every part is a keyword, so
// a frame pays only for the effects that are on.
constexpr std::string_view kUberShader = R"(
@shader Hidden/Kelt/PostProcessing/Uber
@keywords BLOOM BLOOM_DIRT CHROMATIC_ABERRATION DISTORT COLOR_GRADING_LDR COLOR_GRADING_HDR VIGNETTE GRAIN
@property _MainTex texture black
@property _AutoExposureTex texture white
@property _BloomTex texture black
@property _Bloom_DirtTex texture black
@property _Bloom_Settings vector 0 0 0 0        // x: strength, y: 1 for the fast four-tap composite
@property _Bloom_Color color 1 1 1 1
@property _Bloom_DirtIntensity float 0
@property _ChromaticAberration_SpectralLut texture white
@property _ChromaticAberration_Amount float 0
@property _Distortion_Center vector 0.5 0.5 1 1  // xy: the centre, zw: how much acts across and up
@property _Distortion_Settings vector 0 1 0 0    // x: strength, y: one over the scale
@property _Lut2D texture white
@property _Lut2D_Params vector 0 0 0 0            // one over the width and the height, the side less one
@property _Vignette_Color color 0 0 0 1
@property _Vignette_Center vector 0.5 0.5 1 0     // xy: the centre, z: the screen's aspect when rounded, else 1
@property _Vignette_Settings vector 0 1 1 0       // intensity, smoothness and roundness as powers
@property _Grain_Params vector 0 0 1 0            // luminance contribution, intensity, one over the size, coloured
@property _Grain_Seed vector 0 0 0 0
@ztest Always
@zwrite Off
@cull Off
@fragment

vec3 ToLight(vec3 c) { return mix(c / 12.92, pow((c + 0.055) / 1.055, vec3(2.4)), step(0.04045, c)); }
vec3 ToDisplay(vec3 c) {
  c = clamp(c, 0.0, 1.0);
  return mix(c * 12.92, 1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, step(0.0031308, c));
}

vec2 Distorted(vec2 uv) {
#ifdef DISTORT
  vec2 d = uv - _Distortion_Center.xy;
  return _Distortion_Center.xy + (d + d * _Distortion_Settings.x * dot(d, d) * _Distortion_Center.zw) *
                                     _Distortion_Settings.y;
#else
  return uv;
#endif
}

// Three copies, each in a colour of the spectrum, along the line to the centre: the farther from it, the wider apart.
vec4 Picture(vec2 uv) {
  vec4 picture = texture(_MainTex, uv);
#ifdef CHROMATIC_ABERRATION
  vec2 fromCenter = 2.0 * vUV - 1.0;
  vec2 apart = -fromCenter * dot(fromCenter, fromCenter) * (_ChromaticAberration_Amount / 3.0);
  vec3 near = texture(_ChromaticAberration_SpectralLut, vec2(1.0 / 6.0, 0.5)).rgb;
  vec3 middle = texture(_ChromaticAberration_SpectralLut, vec2(0.5, 0.5)).rgb;
  vec3 far = texture(_ChromaticAberration_SpectralLut, vec2(5.0 / 6.0, 0.5)).rgb;
  vec3 sum = picture.rgb * near + texture(_MainTex, Distorted(vUV + apart)).rgb * middle +
             texture(_MainTex, Distorted(vUV + 2.0 * apart)).rgb * far;
  picture.rgb = sum / max(near + middle + far, vec3(1e-4));
#endif
  return picture;
}

vec3 Glow(vec2 uv) {
  vec2 d = _BloomTex_TexelSize.xy * 0.5;
  vec3 s = texture(_BloomTex, uv).rgb;
  if (_Bloom_Settings.y < 0.5) {
    // A wider footprint over the half-size level hides its texels.
    vec3 a = texture(_BloomTex, uv - d).rgb, b = texture(_BloomTex, uv + d).rgb;
    vec3 c = texture(_BloomTex, uv + vec2(d.x, -d.y)).rgb, e = texture(_BloomTex, uv + vec2(-d.x, d.y)).rgb;
    return (a * a + b * b + c * c + e * e) * 0.25 * _Bloom_Settings.x;
  }
  return s * s * _Bloom_Settings.x;
}

// Value noise, smooth across cells a grain wide.
vec3 Hash(vec2 p) {
  vec3 q = fract(vec3(p.xyx) * vec3(0.1031, 0.1030, 0.0973));
  q += dot(q, q.yxz + 33.33);
  return fract((q.xxy + q.yzz) * q.zyx);
}
vec3 Noise(vec2 p) {
  vec2 cell = floor(p), f = fract(p);
  f = f * f * (3.0 - 2.0 * f);
  return mix(mix(Hash(cell), Hash(cell + vec2(1, 0)), f.x), mix(Hash(cell + vec2(0, 1)), Hash(cell + vec2(1, 1)), f.x),
             f.y);
}

vec3 Lookup(vec3 c) {
  vec3 scaled = clamp(c, 0.0, 1.0) * _Lut2D_Params.z;
  float slice = floor(scaled.z);
  vec2 uv = (scaled.xy + 0.5) * _Lut2D_Params.xy + vec2(slice * _Lut2D_Params.y, 0.0);
  vec3 lower = texture(_Lut2D, uv).rgb;
  vec3 upper = texture(_Lut2D, uv + vec2(_Lut2D_Params.y, 0.0)).rgb;
  return mix(lower, upper, scaled.z - slice);
}

void main() {
  vec2 uv = Distorted(vUV);
  vec4 picture = Picture(uv);
  vec3 light = ToLight(picture.rgb) * texture(_AutoExposureTex, vec2(0.5)).r;
#ifdef BLOOM
  vec3 glow = Glow(uv) * _Bloom_Color.rgb;
  light += glow;
#ifdef BLOOM_DIRT
  light += glow * texture(_Bloom_DirtTex, uv).rgb * _Bloom_DirtIntensity;
#endif
#endif
#ifdef VIGNETTE
  vec2 d = abs(vUV - _Vignette_Center.xy) * _Vignette_Settings.x;
  d.x *= _Vignette_Center.z;
  d = pow(clamp(d, 0.0, 1.0), vec2(_Vignette_Settings.z));
  float open = pow(clamp(1.0 - dot(d, d), 0.0, 1.0), _Vignette_Settings.y);
  light *= mix(ToLight(_Vignette_Color.rgb), vec3(1.0), open);
#endif
#if defined(COLOR_GRADING_HDR)
  // The table's input is a logarithm of the light, from black to 2^6.
  vec3 color = Lookup((log2(light + 0.0009765625) + 10.0) / 16.0);
#elif defined(COLOR_GRADING_LDR)
  vec3 color = Lookup(ToDisplay(light));
#else
  vec3 color = ToDisplay(light);
#endif
#ifdef GRAIN
  vec3 grain = Noise(gl_FragCoord.xy * _Grain_Params.z + _Grain_Seed.xy) * 2.0 - 1.0;
  if (_Grain_Params.w < 0.5) grain = grain.xxx;
  float lum = mix(1.0, 1.0 - sqrt(dot(clamp(color, 0.0, 1.0), vec3(0.2126, 0.7152, 0.0722))), _Grain_Params.x);
  color = max(color + color * grain * _Grain_Params.y * lum, 0.0);
#endif
  fragColor = vec4(color, picture.a);
}
)";

}  // namespace

Ref<Shader> StackShader(std::string_view name, std::string_view text) {
  static std::map<std::string, Ref<Shader>, std::less<>> shaders;
  const auto found = shaders.find(name);
  if (found != shaders.end() && found->second) return found->second;
  Ref<Shader> shader = New<Shader>(text, std::string(name));
  shaders.insert_or_assign(std::string(name), shader);
  return shader;
}

void UberPass::Render(PostProcessRenderContext& context) {
  if (!shader_) shader_ = StackShader("Hidden/Kelt/PostProcessing/Uber", kUberShader);
  PropertySheet& sheet = context.propertySheets.Get(shader_);
  sheet.properties.Clear();
  const std::vector<std::string> keywords = sheet.material->keywords();
  for (const std::string& keyword : keywords) sheet.material->DisableKeyword(keyword);
  context.command.BeginSample("UberPass");
  context.uberSheet = &sheet;
  for (PostProcessEffectRendererBase* effect : effects) effect->Render(context);
  context.uberSheet = nullptr;
  context.command.BlitFullscreenTriangle(context.source, context.destination, sheet, 0);
  context.command.EndSample("UberPass");
}

void UberPass::Release() {}

}  // namespace kelt
