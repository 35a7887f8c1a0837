/*
 * Adds reflections of what is already on screen, found by marching rays through the depth texture.
 * Render picks the step count and the trace's resolution from the preset, then records two passes:
 * the first writes the reflected colour with its strength in alpha to a temporary target, the
 * second smooths that and mixes it into the picture. Both rebuild positions and normals from
 * depth, through GLSL that ShaderText joins in between the uniforms and the passes and values that
 * SetViewFromDepth supplies.
 */
#include "platform/gfx/post/effects/screen_space_reflections.h"

#include <algorithm>
#include <string>

#include "platform/gfx/post/effect_description.h"
#include "platform/gfx/post/effects/view_from_depth.h"
#include "platform/gfx/post/uber_pass.h"

namespace kelt {
namespace {

constexpr std::string_view kName = "Hidden/Kelt/PostProcessing/ScreenSpaceReflections";

// Stands ahead of the first @pass, so that both passes share these declarations.
constexpr std::string_view kHead = R"(
uniform sampler2D _ReflectionTex;
uniform vec4 _ReflectionTex_TexelSize;
// Maximum distance, steps, thickness, distance fade.
uniform vec4 _Trace;
uniform float _Vignette;
)";

// Depth along a ray has to be interpolated through 1 / w: halfway on screen between depths 2 and
// 10 in perspective, the ray is at 1 / 0.3 = 3.33, not 6. Once a step ends behind the depth, six
// halvings narrow the crossing to 1/64 of that step, and the far side of it is kept. The Fresnel
// share at 60 degrees from the normal is 0.04 + 0.96 * 0.5^5 = 0.07, so reflections show mostly at
// grazing angles.
constexpr std::string_view kPasses = R"(
@pass // What each pixel reflects, and in alpha how much: by how sure the hit is and by the Fresnel reflectance.
@fragment
// Surfaces have no record of their gloss here, so all reflect as a polished dielectric such as water or glass would:
// 4% of the light head on, and all of it at grazing angles.
const float kFacing = 0.04;
const int kRefinements = 6;

// The screen position and the depth along the ray, at a fraction of its length on screen.
struct RayPoint {
  vec2 ndc;
  float depth;
};

// A ray's two ends in clip space, divided by w, so that positions on screen step evenly while the depth stays
// true to perspective.
vec4 start, end;

RayPoint At(float t) {
  float inverseW = mix(start.w, end.w, t);
  return RayPoint(mix(start.xy, end.xy, t), -mix(start.z, end.z, t) / inverseW);
}

// Negative while the ray is in front of what the screen shows; the sky is never hit, however far a ray goes.
float DepthBehind(RayPoint point) {
  float depth = DepthAt(point.ndc * 0.5 + 0.5);
  return IsSky(depth) ? -1.0 : point.depth - EyeDepth(depth);
}

// A ray only hits surfaces that face it. Near its start, the depth of a texel's centre can put a slanted surface
// just in front of the ray that leaves it; that surface faces the other way.
bool Faces(RayPoint point, vec3 ray) {
  vec2 uv = TexelCentre(point.ndc * 0.5 + 0.5);
  return dot(NormalAt(uv, ViewAt(uv)), ray) < 0.0;
}

// How far the ray may go on screen before it leaves it.
float ScreenExit(vec2 from, vec2 to) {
  vec2 delta = to - from;
  vec2 exits = (sign(delta) - from) / max(abs(delta), 1e-6) * sign(delta);
  float exitX = abs(delta.x) < 1e-6 ? 1.0 : exits.x, exitY = abs(delta.y) < 1e-6 ? 1.0 : exits.y;
  return clamp(min(exitX, exitY), 0.0, 1.0);
}

// Where between a point in front of what the screen shows and one behind it the ray meets the surface.
float Crossing(float before, float after) {
  for (int i = 0; i < kRefinements; ++i) {
    float middle = 0.5 * (before + after);
    if (DepthBehind(At(middle)) > 0.0) after = middle; else before = middle;
  }
  return after;
}

void main() {
  float depth = DepthAt(TexelCentre(vUV));
  if (IsSky(depth)) {
    fragColor = vec4(0.0);
    return;
  }
  vec3 view = ViewAt(vUV);
  vec3 normal = NormalAt(TexelCentre(vUV), view);
  vec3 toEye = ToEye(view);
  vec3 ray = reflect(-toEye, normal);
  // A ray that comes back towards the camera would hit what the screen does not show.
  float away = 1.0 - smoothstep(0.4, 0.8, dot(ray, toEye));
  if (away <= 0.0) {
    fragColor = vec4(0.0);
    return;
  }

  float maximumDistance = _Trace.x;
  float nearPlane = kelt_CameraPlanes.x;
  // The far end stays in front of the camera.
  if (ray.z > 0.0 && kelt_CameraPlanes.w < 0.5) maximumDistance = min(maximumDistance, (-nearPlane - view.z) / ray.z);
  vec3 origin = view + normal * (0.002 * -view.z);
  vec4 startClip = _ViewToClip * vec4(origin, 1.0), endClip = _ViewToClip * vec4(origin + ray * maximumDistance, 1.0);
  start = vec4(startClip.xy / startClip.w, origin.z / startClip.w, 1.0 / startClip.w);
  end = vec4(endClip.xy / endClip.w, (origin.z + ray.z * maximumDistance) / endClip.w, 1.0 / endClip.w);
  float onScreen = ScreenExit(start.xy, end.xy);

  int steps = int(_Trace.y);
  float thickness = _Trace.z;
  // The steps start at an offset of each pixel's own, which the composite's smoothing evens out.
  float jitter = Noise(gl_FragCoord.xy);
  float before = 0.0, hit = -1.0;
  bool wasInFront = true;
  for (int i = 0; i < steps; ++i) {
    float t = onScreen * (float(i) + jitter) / float(steps);
    float behind = DepthBehind(At(t));
    if (behind > 0.0) {
      // Where the ray passed behind the depth within this step. It hits there when that is a surface facing it and
      // close in front of the ray; otherwise it went behind a thin object, and goes on. Testing the step's own end
      // instead would let a long step pass a wall by more than the thickness, and miss it in some pixels only.
      float crossing = wasInFront ? Crossing(before, t) : t;
      if (DepthBehind(At(crossing)) < thickness && Faces(At(crossing), ray)) {
        hit = crossing;
        break;
      }
    }
    wasInFront = behind <= 0.0;
    before = t;
  }
  if (hit < 0.0) {
    fragColor = vec4(0.0);
    return;
  }

  RayPoint point = At(hit);
  // The share of the ray's length in view space that lies before the hit.
  float travelled = hit * end.w / mix(start.w, end.w, hit) * maximumDistance / _Trace.x;
  float distanceFade = 1.0 - smoothstep(1.0 - _Trace.w, 1.0 + 1e-4, travelled);
  float edge = 1.0 - max(abs(point.ndc.x), abs(point.ndc.y));
  float edgeFade = clamp(edge / max(_Vignette * 0.5, 0.01), 0.0, 1.0);
  float fresnel = kFacing + (1.0 - kFacing) * pow(1.0 - max(dot(normal, toEye), 0.0), 5.0);
  fragColor = vec4(texture(_MainTex, point.ndc * 0.5 + 0.5).rgb, away * distanceFade * edgeFade * fresnel);
}

@pass // The picture under the reflections, each smoothed over the traced pixels around it that lie in its plane.
@fragment
// Traced pixels further off this pixel's plane than this share of its depth lie on another surface.
const float kPlaneTolerance = 0.03;

void main() {
  vec4 color = texture(_MainTex, vUV);
  float depth = DepthAt(TexelCentre(vUV));
  if (IsSky(depth)) {
    fragColor = color;
    return;
  }
  vec3 view = ViewAt(vUV);
  vec3 normal = NormalAt(TexelCentre(vUV), view);
  // A tent over the 3 by 3 traced pixels nearest this one, in their own units: it upsamples a trace at half size
  // smoothly, and evens out what the offsets of the steps leave from pixel to pixel.
  vec2 position = vUV * _ReflectionTex_TexelSize.zw - 0.5;
  vec2 nearest = floor(position + 0.5);
  float samples = 0.0, amount = 0.0;
  vec3 reflected = vec3(0.0);
  for (int y = -1; y <= 1; ++y) {
    for (int x = -1; x <= 1; ++x) {
      vec2 texel = nearest + vec2(x, y);
      vec2 uv = (texel + 0.5) * _ReflectionTex_TexelSize.xy;
      vec2 apart = max(1.5 - abs(texel - position), 0.0);
      float off = abs(dot(ViewAt(uv) - view, normal)) / (kPlaneTolerance * -view.z);
      float weight = apart.x * apart.y * max(1.0 - off, 0.0);
      vec4 traced = texture(_ReflectionTex, uv);
      samples += weight;
      amount += weight * traced.a;
      reflected += weight * traced.a * traced.rgb;
    }
  }
  if (amount <= 0.0) {
    fragColor = color;
    return;
  }
  // Mixed in light, the square of the picture's values, as the final pass takes it.
  reflected /= amount;
  amount /= samples;
  fragColor = vec4(sqrt(mix(color.rgb * color.rgb, reflected * reflected, amount)), color.a);
}
)";

// What a preset decides; the other settings, such as thickness and fades, apply under every
// preset.
struct PresetLevel {
  // Points tested along the part of a ray that lies on screen, so fewer steps mean longer ones,
  // which can jump over thin objects.
  int steps;
  ScreenSpaceReflectionResolution resolution;
};

// Indexed by the preset's value, so the rows have to keep the enum's order. The fifth row has
// fewer steps than the fourth but costs more: at 1920 by 1080, 32 steps for each pixel are up to
// 66 million, while 48 at half size are up to 25 million.
constexpr PresetLevel kPresets[] = {
    {10, ScreenSpaceReflectionResolution::Downsampled}, {16, ScreenSpaceReflectionResolution::Downsampled},
    {32, ScreenSpaceReflectionResolution::Downsampled}, {48, ScreenSpaceReflectionResolution::Downsampled},
    {32, ScreenSpaceReflectionResolution::FullSize},    {64, ScreenSpaceReflectionResolution::FullSize},
    {128, ScreenSpaceReflectionResolution::FullSize},
};

// Limits only the custom count, as the presets stop at 128. Each step reads the depth at least
// once, for every traced pixel whose ray has not hit yet.
constexpr int kMaximumSteps = 256;

// The names have to match the uniforms in kHead. The trace's target takes the name of the sampler
// through which the composite reads it.
struct PropertyIds {
  PropertyId reflectionTex = "_ReflectionTex";
  PropertyId trace = "_Trace";
  PropertyId vignette = "_Vignette";
};

// Indexes of the @pass blocks in kPasses, in the order they stand there.
enum Pass { kTrace, kComposite };

// Joined once, on the first call, and kept for the life of the process, so the reference stays
// valid. The order matters: kPasses calls helpers that neither it nor kHead defines, and GLSL
// needs them declared before their use.
const std::string& ShaderText() {
  static const std::string text = std::string(kHead) + std::string(kViewFromDepthGlsl) + std::string(kPasses);
  return text;
}

// Gives the steps and resolution to trace with: a row of kPresets, or the settings' own values
// when the preset has no row.
PresetLevel LevelOf(const ScreenSpaceReflections& settings) {
  // Unsigned, so that a negative value turns into a huge one and fails the same single test as one
  // past the table.
  const auto preset = static_cast<std::size_t>(settings.preset.value);
  if (preset < std::size(kPresets)) return kPresets[preset];
  // A count of 0 becomes 1 and one of 1000 becomes 256.
  return {std::clamp(settings.maximumIterationCount.value, 1, kMaximumSteps), settings.resolution};
}

}  // namespace

void ScreenSpaceReflectionsRenderer::Render(PostProcessRenderContext& context) {
  static const PropertyIds ids;
  if (!shader_) shader_ = StackShader(kName, ShaderText());
  const PresetLevel level = LevelOf(settings());
  // Half size means a quarter of the rays.
  const int divisor = level.resolution == ScreenSpaceReflectionResolution::Downsampled ? 2 : 1;

  PropertySheet& sheet = context.propertySheets.Get(shader_);
  PropertyBlock& values = sheet.properties;
  // Has to come before SetViewFromDepth, whose values it would otherwise wipe.
  values.Clear();
  SetViewFromDepth(values, context);
  // The shader divides by the maximum distance, so it must not be 0. A hit has to lie less than
  // the thickness behind the surface, so a thickness of 0 would refuse every crossing found behind
  // it. A distance fade of 0.1 starts to dim a reflection at 90% of the maximum distance.
  values.SetVector(
      ids.trace, {std::max(settings().maximumDistance.value, 1e-3f), static_cast<float>(level.steps),
                  std::max(settings().thickness.value, 1e-4f), std::clamp(settings().distanceFade.value, 0.0f, 1.0f)});
  // Sets how wide a border the reflections fade over. At 1, a hit at 0.8 of the way from the
  // centre to the edge keeps 0.2 / 0.5 = 40% of its strength; at 0.5 it keeps 80%. At 0 a thin
  // border of 0.01 still fades.
  values.SetFloat(ids.vignette, std::clamp(settings().vignette.value, 0.0f, 1.0f));

  CommandBuffer& command = context.command;
  command.BeginSample("ScreenSpaceReflections");
  // The composite works from this target's own texel size, so the divisor can change without
  // changing the shader. The floor of 1 keeps a picture one pixel wide or high from asking for an
  // empty target.
  context.GetScreenSpaceTemporaryRT(ids.reflectionTex, 0, context.sourceFormat, FilterMode::Bilinear,
                                    std::max(context.screenWidth / divisor, 1),
                                    std::max(context.screenHeight / divisor, 1));
  // Takes the reflected colours from the same source that the composite draws over, so reflections
  // do not themselves show reflections from this pass.
  command.BlitFullscreenTriangle(context.source, ids.reflectionTex, sheet, kTrace);
  // Colours are weighted by their alpha, so rays that missed do not darken them; those rays lower
  // only the strength, which is averaged over all the weights. The mix is done on squares: 0.2
  // under a reflection of 0.8 at half strength gives sqrt(0.5 * 0.04 + 0.5 * 0.64) = 0.58. At a
  // depth of 10, traced pixels 0.3 or more off the surface's plane count for nothing.
  command.BlitFullscreenTriangle(context.source, context.destination, sheet, kComposite);
  command.ReleaseTemporaryRT(ids.reflectionTex);
  command.EndSample("ScreenSpaceReflections");
}

void DescribeScreenSpaceReflections(reflect::Registry& types, std::string_view fullName) {
  using Preset = ScreenSpaceReflectionPreset;
  // Custom is the one name here without a row in kPresets. A preset added before it needs a row at
  // the same position, or LevelOf would take the custom values for it.
  types.Enum<Preset>("ScreenSpaceReflectionPreset", {{"Lower", Preset::Lower},
                                                     {"Low", Preset::Low},
                                                     {"Medium", Preset::Medium},
                                                     {"High", Preset::High},
                                                     {"Higher", Preset::Higher},
                                                     {"Ultra", Preset::Ultra},
                                                     {"Overkill", Preset::Overkill},
                                                     {"Custom", Preset::Custom}});
  using Resolution = ScreenSpaceReflectionResolution;
  types.Enum<Resolution>("ScreenSpaceReflectionResolution",
                         {{"Downsampled", Resolution::Downsampled}, {"FullSize", Resolution::FullSize}});
  // The iteration count and the resolution take effect only when LevelOf finds no row for the
  // preset.
  EffectDescription<ScreenSpaceReflections>(types, fullName)
      .Add<&ScreenSpaceReflections::preset>("preset")
      .Add<&ScreenSpaceReflections::maximumIterationCount>("maximumIterationCount")
      .Add<&ScreenSpaceReflections::resolution>("resolution")
      .Add<&ScreenSpaceReflections::thickness>("thickness")
      .Add<&ScreenSpaceReflections::maximumDistance>("maximumDistance")
      .Add<&ScreenSpaceReflections::distanceFade>("distanceFade")
      .Add<&ScreenSpaceReflections::vignette>("vignette");
}

}  // namespace kelt
