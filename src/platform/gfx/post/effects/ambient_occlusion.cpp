/*
 * Records four draws that darken the picture where nearby geometry hides a point: an estimate from
 * the depth, a blur across, a blur down, and a composite of the result with the source. The first
 * three work in two temporaries, at full or half size by quality, and the last one fills the
 * destination. One property sheet carries the values for all four and is changed between the
 * blurs.
 */
#include "platform/gfx/post/effects/ambient_occlusion.h"

#include <algorithm>
#include <string>

#include "platform/gfx/post/effect_description.h"
#include "platform/gfx/post/effects/view_from_depth.h"
#include "platform/gfx/post/uber_pass.h"

namespace kelt {
namespace {

constexpr std::string_view kName = "Hidden/Kelt/PostProcessing/AmbientOcclusion";

constexpr std::string_view kHead = R"(
uniform sampler2D _OcclusionTex;
// Radius, intensity, sample count, and 1 for the ambient only.
uniform vec4 _Occlusion;
uniform vec4 _OcclusionColor;
uniform vec2 _BlurStep;
)";

// In the estimate, `faceforward` flips offsets that point into the surface, so the samples lie on
// its open side. In the blur, a neighbour's weight falls to 0 at a depth difference of 0.05 times
// the centre's depth plus 0.01: for a centre 10 units away that is 0.51. Dividing by the sum of
// the weights makes up for the neighbours left out.
constexpr std::string_view kPasses = R"(
@pass // The occlusion, in red.
@fragment
// A point of the unit ball for each sample, spread by the golden ratio and turned by the pixel's noise, so that
// neighbours sample differently and the blur evens them out.
vec3 BallPoint(int index, int count, float noise) {
  float along = (float(index) + noise) / float(count);
  float z = 1.0 - 2.0 * fract(float(index) * 0.618034 + noise);
  float angle = 6.2831853 * fract(float(index) * 0.754878 + noise * 1.7);
  vec3 direction = vec3(sqrt(max(1.0 - z * z, 0.0)) * vec2(cos(angle), sin(angle)), z);
  // More samples near the point, where occluders matter most.
  return direction * mix(0.1, 1.0, along * along);
}

void main() {
  vec2 centre = TexelCentre(vUV);
  float depth = DepthAt(centre);
  if (IsSky(depth)) {
    fragColor = vec4(0.0);
    return;
  }
  vec3 view = ViewAt(centre, depth);
  vec3 normal = NormalAt(centre, view);
  float radius = _Occlusion.x;
  int count = int(_Occlusion.z);
  float noise = Noise(gl_FragCoord.xy);
  // Keeps the rounding of the depth buffer from shading a flat surface.
  float bias = 0.002 * -view.z + 0.0005 * radius;
  float occlusion = 0.0;
  for (int i = 0; i < count; ++i) {
    vec3 offset = BallPoint(i, count, noise) * radius;
    vec2 uv = ProjectToUV(view + faceforward(offset, -normal, offset));
    if (uv != clamp(uv, 0.0, 1.0)) continue;
    vec3 toOccluder = ViewAt(uv) - view;
    float distanceSquared = dot(toOccluder, toOccluder);
    // What lies beyond twice the radius is another object, seen past this one.
    float near = 1.0 - smoothstep(radius * radius, 4.0 * radius * radius, distanceSquared);
    occlusion += near * max(dot(toOccluder, normal) - bias, 0.0) / (distanceSquared + 0.01 * radius * radius);
  }
  occlusion *= 2.0 * radius / float(count);
  fragColor = vec4(clamp(occlusion * _Occlusion.y, 0.0, 1.0));
}

@pass // A blur along `_BlurStep` that does not mix what differs much in depth.
@fragment
void main() {
  const float kWeights[4] = float[4](0.2, 0.17, 0.12, 0.07);
  float centre = EyeDepth(DepthAt(vUV));
  float sum = 0.0, total = 0.0;
  for (int i = -3; i <= 3; ++i) {
    vec2 uv = vUV + _BlurStep * float(i);
    float apart = abs(EyeDepth(DepthAt(uv)) - centre) / (0.05 * centre + 0.01);
    float weight = kWeights[abs(i)] * max(1.0 - apart, 0.0);
    sum += texture(_MainTex, uv).r * weight;
    total += weight;
  }
  fragColor = vec4(sum / max(total, 1e-4));
}

@pass // The picture, multiplied towards the colour by the occlusion.
@fragment
float Luminance(vec3 color) { return dot(color, vec3(0.2126, 0.7152, 0.0722)); }

// Of the light on a lit surface, the ambient's share: the strongest light's part depends on its angle to the surface.
float AmbientShare(vec2 uv) {
  uv = TexelCentre(uv);
  vec3 world = normalize(transpose(mat3(_WorldToView)) * NormalAt(uv, ViewAt(uv)));
  float ambient = Luminance(kelt_Ambient);
  float direct = Luminance(kelt_LightColor) * max(dot(world, kelt_LightDirection.xyz), 0.0);
  return ambient + direct > 1e-4 ? ambient / (ambient + direct) : 1.0;
}

void main() {
  vec4 color = texture(_MainTex, vUV);
  float occlusion = texture(_OcclusionTex, vUV).r;
  if (_Occlusion.w > 0.5 && occlusion > 0.0) occlusion *= AmbientShare(vUV);
  color.rgb *= mix(vec3(1.0), _OcclusionColor.rgb, occlusion);
  fragColor = color;
}
)";

struct QualityLevel {
  int samples;
  /// 2 for half the screen's resolution.
  int divisor;
};

// Indexed by `AmbientOcclusionQuality`, so the rows follow its order. `Low` on a 1920 by 1080
// screen takes 6 samples a pixel at 960 by 540; `Medium` takes 10 at full size.
constexpr QualityLevel kQualityLevels[] = {{4, 2}, {6, 2}, {10, 1}, {12, 1}, {16, 1}};

struct PropertyIds {
  PropertyId occlusionTex = "_OcclusionTex";
  PropertyId blurredTex = "_OcclusionBlurTex";
  PropertyId occlusion = "_Occlusion";
  PropertyId occlusionColor = "_OcclusionColor";
  PropertyId blurStep = "_BlurStep";
};

// The values follow the order of the `@pass` blocks in `kPasses`; a block moved there must move
// here too.
enum Pass { kEstimate, kBlur, kComposite };

// The head and the depth helpers precede the passes, since GLSL needs a name declared before its
// use.
const std::string& ShaderText() {
  static const std::string text = std::string(kHead) + std::string(kViewFromDepthGlsl) + std::string(kPasses);
  return text;
}

}  // namespace

// At intensity 0 the composite would multiply the picture by 1, so the draws are skipped
// altogether.
bool AmbientOcclusion::IsEnabledAndSupported(const PostProcessRenderContext& /*context*/) const {
  return enabled && intensity > 0;
}

void AmbientOcclusionRenderer::Render(PostProcessRenderContext& context) {
  static const PropertyIds ids;
  if (!shader_) shader_ = StackShader(kName, ShaderText());
  // A stored value outside the enum picks the nearest level instead of reading past the table: 7
  // becomes 4, `Ultra`.
  const auto level = std::clamp(static_cast<int>(settings().quality.value), 0, int{std::size(kQualityLevels)} - 1);
  const QualityLevel& quality = kQualityLevels[level];
  // Half of a screen one pixel wide would round to 0, which is no size for a texture and would
  // divide by zero in the blur step.
  const int width = std::max(context.screenWidth / quality.divisor, 1);
  const int height = std::max(context.screenHeight / quality.divisor, 1);

  PropertySheet& sheet = context.propertySheets.Get(shader_);
  PropertyBlock& values = sheet.properties;
  values.Clear();
  SetViewFromDepth(values, context);
  // A radius of 0 would give the shader's `smoothstep` two equal edges, where its result is
  // undefined. The sample count travels as a float and is cast back to int there.
  values.SetVector(ids.occlusion, {std::max(settings().radius.value, 1e-4f), std::min(settings().intensity.value, 4.0f),
                                   static_cast<float>(quality.samples), settings().ambientOnly ? 1.0f : 0.0f});
  values.SetColor(ids.occlusionColor, settings().color);

  CommandBuffer& command = context.command;
  command.BeginSample("AmbientOcclusion");
  // While it is held, this temporary is the global `_OcclusionTex`, which is how the composite
  // reads it without a value on the sheet. It is therefore released after that draw.
  context.GetScreenSpaceTemporaryRT(ids.occlusionTex, 0, RenderTextureFormat::ARGB32, FilterMode::Bilinear, width,
                                    height);
  context.GetScreenSpaceTemporaryRT(ids.blurredTex, 0, RenderTextureFormat::ARGB32, FilterMode::Bilinear, width,
                                    height);
  command.BlitFullscreenTriangle({}, ids.occlusionTex, sheet, kEstimate);
  // Each recorded blit holds the sheet as it was, so changing the step later does not touch the
  // blur already recorded. At a width of 960 the step is 1/960, one texel, and the blur reaches
  // three texels to each side.
  values.SetVector(ids.blurStep, {1.0f / static_cast<float>(width), 0, 0, 0});
  command.BlitFullscreenTriangle(ids.occlusionTex, ids.blurredTex, sheet, kBlur);
  values.SetVector(ids.blurStep, {0, 1.0f / static_cast<float>(height), 0, 0});
  // Ends in `_OcclusionTex` again, the texture that the composite samples.
  command.BlitFullscreenTriangle(ids.blurredTex, ids.occlusionTex, sheet, kBlur);
  command.BlitFullscreenTriangle(context.source, context.destination, sheet, kComposite);
  command.ReleaseTemporaryRT(ids.blurredTex);
  command.ReleaseTemporaryRT(ids.occlusionTex);
  command.EndSample("AmbientOcclusion");
}

void DescribeAmbientOcclusion(reflect::Registry& types, std::string_view fullName) {
  using Quality = AmbientOcclusionQuality;
  types.Enum<Quality>("AmbientOcclusionQuality", {{"Lowest", Quality::Lowest},
                                                  {"Low", Quality::Low},
                                                  {"Medium", Quality::Medium},
                                                  {"High", Quality::High},
                                                  {"Ultra", Quality::Ultra}});
  // Setting a parameter by one of these names goes through `Override`, so it also marks the
  // parameter as taking part in the volume blend.
  EffectDescription<AmbientOcclusion>(types, fullName)
      .Add<&AmbientOcclusion::intensity>("intensity")
      .Add<&AmbientOcclusion::radius>("radius")
      .Add<&AmbientOcclusion::color>("color")
      .Add<&AmbientOcclusion::quality>("quality")
      .Add<&AmbientOcclusion::ambientOnly>("ambientOnly");
}

}  // namespace kelt
