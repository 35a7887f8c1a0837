/*
 * Blurs the picture by depth after a thin lens, in five full-screen passes. Render turns the lens
 * settings into a few shader values, takes a row of kKernels for the largest blur and records the
 * passes, which feed one another. The signed circle of confusion has a target of its own, read by
 * the prefilter and again by the last pass. Two half-size targets take turns as input and output:
 * their alpha holds the circle until the disc pass replaces it with the share that blurred objects
 * in front cover.
 */
#include "platform/gfx/post/effects/depth_of_field.h"

#include <algorithm>

#include "platform/gfx/post/effect_description.h"
#include "platform/gfx/post/uber_pass.h"

namespace kelt {
namespace {

// The signed circle of confusion is kept as a fraction of the kernel's radius, from -1 (near) to 1 (far), stored
// from 0 to 1.
constexpr std::string_view kShader = R"(
uniform sampler2D _CameraDepthTexture, _CoCTex, _DepthOfFieldTex;
// The lens's coefficient over the kernel's radius, the focus distance, and the kernel's radius in pixels of the
// screen.
uniform vec3 _Lens;
// The kernel's radius in texture coordinates of the screen, its number of rings, and the width of a coverage edge
// as a fraction of the radius.
uniform vec4 _Kernel;

float Unpack(float coc) { return coc * 2.0 - 1.0; }

@pass // The circle of confusion.
@fragment
void main() {
  float distance = EyeDepth(texture(_CameraDepthTexture, vUV).r);
  float radius = (distance - _Lens.y) * _Lens.x / max(distance, 1e-4);
  fragColor = vec4(clamp(radius, -1.0, 1.0) * 0.5 + 0.5);
}

@pass // Half the size, with in alpha the circle of the four pixels that reaches furthest, near or far.
@fragment
void main() {
  vec2 texel = _MainTex_TexelSize.xy * 0.5;
  vec4 cocs = vec4(texture(_CoCTex, vUV + vec2(-texel.x, -texel.y)).r, texture(_CoCTex, vUV + vec2(texel.x, -texel.y)).r,
                   texture(_CoCTex, vUV + vec2(-texel.x, texel.y)).r, texture(_CoCTex, vUV + vec2(texel.x, texel.y)).r);
  float nearest = min(min(cocs.x, cocs.y), min(cocs.z, cocs.w)), furthest = max(max(cocs.x, cocs.y), max(cocs.z, cocs.w));
  float coc = furthest - 0.5 >= 0.5 - nearest ? furthest : nearest;
  fragColor = vec4(texture(_MainTex, vUV).rgb, coc);
}

@pass // The disc. A tap counts where its own circle reaches the centre; behind the centre, no further than the
// centre's own circle, so that a sharp object in front keeps its edge.
@fragment
void main() {
  const float kTurn = 6.2831853;
  vec4 centre = texture(_MainTex, vUV);
  float centreCoC = Unpack(centre.a);
  int rings = int(_Kernel.z);
  float edge = _Kernel.w;
  vec4 behind = vec4(0.0), inFront = vec4(0.0);
  float taps = 0.0;
  for (int ring = 0; ring < rings; ++ring) {
    int count = max(ring * 6, 1);
    float reach = float(ring) / float(rings - 1);
    for (int i = 0; i < count; ++i) {
      float angle = kTurn * (float(i) + 0.5 * float(ring & 1)) / float(count);
      vec4 tap = texture(_MainTex, vUV + vec2(cos(angle), sin(angle)) * reach * _Kernel.xy);
      float coc = Unpack(tap.a);
      float behindCoC = max(min(centreCoC, coc), 0.0);
      behind += vec4(tap.rgb, 1.0) * clamp((behindCoC - reach) / edge + 1.0, 0.0, 1.0);
      // A tap in front that is itself about sharp covers nothing.
      float blurredInFront = smoothstep(1.0, 2.5, -coc * _Lens.z);
      inFront += vec4(tap.rgb, 1.0) * clamp((-coc - reach) / edge + 1.0, 0.0, 1.0) * blurredInFront;
      taps += 1.0;
    }
  }
  behind.rgb /= max(behind.a, 1e-4);
  inFront.rgb /= max(inFront.a, 1e-4);
  // The share of the disc that blurred objects in front cover.
  float cover = clamp(inFront.a * 3.14159265 / taps, 0.0, 1.0);
  fragColor = vec4(mix(behind.rgb, inFront.rgb, cover), cover);
}

@pass // A tent over the disc's taps, which would otherwise show as rings.
@fragment
void main() {
  vec2 texel = _MainTex_TexelSize.xy * 0.5;
  fragColor = 0.25 * (texture(_MainTex, vUV + vec2(-texel.x, -texel.y)) + texture(_MainTex, vUV + vec2(texel.x, -texel.y)) +
                      texture(_MainTex, vUV + vec2(-texel.x, texel.y)) + texture(_MainTex, vUV + vec2(texel.x, texel.y)));
}

@pass // The blur over the sharp picture, where the circle is wider than a couple of pixels or the near blur covers it.
@fragment
void main() {
  vec4 color = texture(_MainTex, vUV);
  vec4 blurred = texture(_DepthOfFieldTex, vUV);
  float pixels = abs(Unpack(texture(_CoCTex, vUV).r)) * _Lens.z;
  float blend = smoothstep(1.0, 2.5, pixels);
  float amount = blend + blurred.a - blend * blurred.a;
  fragColor = vec4(mix(color.rgb, blurred.rgb, amount), color.a);
}
)";

// One blur size. The circle of confusion is divided by the radius and cut off at -1 and 1, so no
// blur grows wider than this.
struct Kernel {
  /// As a fraction of the screen's height.
  float radius;
  // Ring 0 is a single tap and ring n has 6n, so 3 rings take 1 + 6 + 12 = 19. The disc pass
  // divides by rings - 1, so this has to be at least 2.
  int rings;
};

// In the order of KernelSize, whose value Render uses as the index. Rings are added as the radius
// grows, so the gap between them only widens from 0.015 / 2 = 0.0075 of the height to 0.05 / 5 =
// 0.01.
constexpr Kernel kKernels[] = {{0.015f, 3}, {0.025f, 4}, {0.035f, 5}, {0.05f, 6}};

// The height of a 35 mm film frame, in metres.
constexpr float kFilmHeight = 0.024f;

// The names have to match the samplers and uniforms in kShader. Only _DepthOfFieldBlurTex has none
// there, as the tent pass reads it as _MainTex.
struct PropertyIds {
  PropertyId cocTex = "_CoCTex";
  PropertyId halfTex = "_DepthOfFieldTex";
  PropertyId blurTex = "_DepthOfFieldBlurTex";
  PropertyId lens = "_Lens";
  PropertyId kernel = "_Kernel";
};

// Each value is the index of an @pass in kShader, in the order they stand there, so the two have
// to change together.
enum Pass { kCircleOfConfusion, kPrefilter, kDisc, kTent, kComposite };

/// The radius of the circle of confusion for a distance d is (d - focus) * this / d, as a fraction of the height.
float LensCoefficient(const DepthOfField& settings) {
  // From millimetres to metres, the unit of the focus distance and the film's height.
  const float focalLength = std::clamp(settings.focalLength.value, 1.0f, 300.0f) / 1000;
  const float fNumber = std::clamp(settings.aperture.value, 0.05f, 32.0f);
  // Keeps the focus beyond the focal length, so that the divisor below stays positive: at 50 mm a
  // focus distance of 0 counts as 0.05005 m.
  const float focus = std::max(settings.focusDistance.value, focalLength * 1.001f);
  // The thin lens gives a diameter on the film; the film's height makes it a share of the picture,
  // and the 2 a radius. The defaults give 0.0025 / (5.6 * 9.95 * 0.024 * 2), about 0.00093, which
  // the blur of far things approaches: one pixel at a height of 1080.
  return focalLength * focalLength / (fNumber * (focus - focalLength) * kFilmHeight * 2);
}

}  // namespace

void DepthOfFieldRenderer::Render(PostProcessRenderContext& context) {
  static const PropertyIds ids;
  if (!shader_) shader_ = StackShader("Hidden/Kelt/PostProcessing/DepthOfField", kShader);
  // A value outside the enum takes the nearest row rather than reading past the table.
  const auto size = std::clamp(static_cast<int>(settings().kernelSize.value), 0, int{std::size(kKernels)} - 1);
  const Kernel& kernel = kKernels[size];
  const auto height = static_cast<float>(context.screenHeight);
  // Medium at a height of 1080 gives 27 pixels. The floor of 1 keeps the division for the edge
  // width finite.
  const float radiusPixels = std::max(kernel.radius * height, 1.0f);
  const int halfWidth = std::max(context.screenWidth / 2, 1), halfHeight = std::max(context.screenHeight / 2, 1);

  PropertySheet& sheet = context.propertySheets.Get(shader_);
  PropertyBlock& values = sheet.properties;
  values.Clear();
  // Dividing by the kernel's radius makes 1 in the shader stand for the widest circle the disc can
  // draw.
  values.SetVector(ids.lens, {LensCoefficient(settings()) / kernel.radius,
                              std::max(settings().focusDistance.value, 0.0f), radiusPixels, 0});
  // Height over width keeps the disc round in texture coordinates: Medium at 1920 by 1080 reaches
  // 0.0141 across and 0.025 up. A tap's coverage fades over two pixels, here 2 / 27 = 0.074 of the
  // radius, and over half the radius at most.
  values.SetVector(ids.kernel, {kernel.radius * height / static_cast<float>(context.screenWidth), kernel.radius,
                                static_cast<float>(kernel.rings), std::min(2 / radiusPixels, 0.5f)});

  CommandBuffer& command = context.command;
  command.BeginSample("DepthOfField");
  context.GetScreenSpaceTemporaryRT(ids.cocTex, 0, RenderTextureFormat::ARGB32);
  context.GetScreenSpaceTemporaryRT(ids.halfTex, 0, context.sourceFormat, FilterMode::Bilinear, halfWidth, halfHeight);
  context.GetScreenSpaceTemporaryRT(ids.blurTex, 0, context.sourceFormat, FilterMode::Bilinear, halfWidth, halfHeight);
  // Needs no source picture, as it reads only the depth.
  command.BlitFullscreenTriangle({}, ids.cocTex, sheet, kCircleOfConfusion);
  command.BlitFullscreenTriangle(context.source, ids.halfTex, sheet, kPrefilter);
  command.BlitFullscreenTriangle(ids.halfTex, ids.blurTex, sheet, kDisc);
  // Writes over the prefiltered picture, which no later pass needs, so that the last pass finds
  // the smoothed blur under _DepthOfFieldTex.
  command.BlitFullscreenTriangle(ids.blurTex, ids.halfTex, sheet, kTent);
  command.BlitFullscreenTriangle(context.source, context.destination, sheet, kComposite);
  command.ReleaseTemporaryRT(ids.blurTex);
  command.ReleaseTemporaryRT(ids.halfTex);
  command.ReleaseTemporaryRT(ids.cocTex);
  command.EndSample("DepthOfField");
}

void DescribeDepthOfField(reflect::Registry& types, std::string_view fullName) {
  // A new size needs an entry here and a row in kKernels; without the row, Render would clamp it
  // to the last one.
  types.Enum<KernelSize>("KernelSize", {{"Small", KernelSize::Small},
                                        {"Medium", KernelSize::Medium},
                                        {"Large", KernelSize::Large},
                                        {"VeryLarge", KernelSize::VeryLarge}});
  EffectDescription<DepthOfField>(types, fullName)
      .Add<&DepthOfField::focusDistance>("focusDistance")
      .Add<&DepthOfField::aperture>("aperture")
      .Add<&DepthOfField::focalLength>("focalLength")
      .Add<&DepthOfField::kernelSize>("kernelSize");
}

}  // namespace kelt
