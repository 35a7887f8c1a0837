#include "platform/gfx/post/antialiasing/subpixel_morphological_antialiasing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/gfx/post/uber_pass.h"

namespace kelt {
namespace {

// Edges are stored per pixel: red for the edge on its left side, green for the one below it. An edge runs between a
// "negative" pixel (left of it, or below) and a "positive" one. At each end of a run, the crossing edges are coded 0
// for none, 1 on the negative side, 2 on the positive side and 3 on both.
//
// The blending weights of a pixel are, in red and green, the areas by which the pixels right and left of its left
// edge blend across it, and in blue and alpha the same for the pixels above and below its lower edge.
constexpr std::string_view kShader = R"(
@property _AreaTex texture black
@property _SearchTex texture black
@property _Threshold float 0.1
@property _SearchSteps float 16
uniform sampler2D _EdgesTex, _WeightsTex;

// Must match kLongestRun.
const int kLongestRun = 32;
const int kMostSearchSteps = 16;

ivec2 PixelIn(ivec2 size) { return ivec2(floor(vUV * vec2(size))); }
bool Outside(ivec2 p, ivec2 size) { return any(lessThan(p, ivec2(0))) || any(greaterThanEqual(p, size)); }

vec4 Colour(ivec2 p) { return texelFetch(_MainTex, clamp(p, ivec2(0), textureSize(_MainTex, 0) - 1), 0); }
float Luma(ivec2 p) { return dot(Colour(p).rgb, vec3(0.2126, 0.7152, 0.0722)); }

vec4 Edges(ivec2 p) {
  ivec2 size = textureSize(_EdgesTex, 0);
  return Outside(p, size) ? vec4(0.0) : texelFetch(_EdgesTex, p, 0);
}

vec4 Weights(ivec2 p) {
  ivec2 size = textureSize(_WeightsTex, 0);
  return Outside(p, size) ? vec4(0.0) : texelFetch(_WeightsTex, p, 0);
}

// How many pixels beyond p, in the direction `way`, the edge goes on through. Each fetch lands a quarter of a pixel
// past the centre of the nearer of two pixels, so that it reads three parts of that one's edge and one part of the
// farther one's; the search texture turns that mix into how many of the two the edge runs through.
int Run(ivec2 p, ivec2 way, bool leftEdges) {
  ivec2 size = textureSize(_EdgesTex, 0);
  int run = 0;
  for (int i = 0; i < kMostSearchSteps; ++i) {
    ivec2 nearer = p + way * (1 + 2 * i);
    if (float(i) >= _SearchSteps || Outside(nearer, size)) break;
    vec4 fetched = texture(_EdgesTex, (vec2(nearer) + 0.5 + 0.25 * vec2(way)) / vec2(size));
    float mixed = leftEdges ? fetched.r : fetched.g;
    float through = 2.0 * texture(_SearchTex, vec2((floor(mixed * 4.0 + 0.5) + 0.5) / 5.0, 0.5)).r;
    run += int(through + 0.5);
    if (through < 1.5) break;
  }
  // Past the border the fetch repeats the last pixel, which is no evidence that the edge goes on.
  ivec2 toBorder = max(way, ivec2(0)) * (size - 1 - p) + max(-way, ivec2(0)) * p;
  return min(run, toBorder.x + toBorder.y);
}

int Crossing(float negative, float positive) { return int(negative > 0.5) + 2 * int(positive > 0.5); }

vec2 Areas(int firstEnd, int lastEnd, int before, int after) {
  ivec2 at = ivec2(firstEnd, lastEnd) * (kLongestRun + 1) + min(ivec2(before, after), ivec2(kLongestRun));
  return texelFetch(_AreaTex, at, 0).rg;
}

@pass
@fragment
void main() {
  ivec2 p = PixelIn(textureSize(_MainTex, 0));
  float m = Luma(p);
  float left = Luma(p - ivec2(1, 0)), below = Luma(p - ivec2(0, 1));
  vec2 delta = abs(m - vec2(left, below));
  vec2 edges = step(_Threshold, delta);
  if (edges.x + edges.y == 0.0) {
    fragColor = vec4(0.0);
    return;
  }
  // Beside a much stronger edge, a weak one is the stronger one's shading rather than an outline of its own.
  float strongest = max(max(delta.x, delta.y), max(abs(m - Luma(p + ivec2(1, 0))), abs(m - Luma(p + ivec2(0, 1)))));
  strongest = max(strongest, max(abs(left - Luma(p - ivec2(2, 0))), abs(below - Luma(p - ivec2(0, 2)))));
  fragColor = vec4(edges * step(strongest, 2.0 * delta), 0.0, 0.0);
}

@pass
@fragment
void main() {
  ivec2 p = PixelIn(textureSize(_EdgesTex, 0));
  vec2 edges = Edges(p).rg;
  vec4 weights = vec4(0.0);
  if (edges.r > 0.5) {
    int down = Run(p, ivec2(0, -1), true), up = Run(p, ivec2(0, 1), true);
    ivec2 bottom = p - ivec2(0, down), top = p + ivec2(0, up + 1);
    int first = Crossing(Edges(bottom - ivec2(1, 0)).g, Edges(bottom).g);
    int last = Crossing(Edges(top - ivec2(1, 0)).g, Edges(top).g);
    weights.rg = Areas(first, last, down, up);
  }
  if (edges.g > 0.5) {
    int back = Run(p, ivec2(-1, 0), false), ahead = Run(p, ivec2(1, 0), false);
    ivec2 start = p - ivec2(back, 0), end = p + ivec2(ahead + 1, 0);
    int first = Crossing(Edges(start - ivec2(0, 1)).r, Edges(start).r);
    int last = Crossing(Edges(end - ivec2(0, 1)).r, Edges(end).r);
    weights.ba = Areas(first, last, back, ahead);
  }
  fragColor = weights;
}

@pass
@fragment
void main() {
  ivec2 p = PixelIn(textureSize(_MainTex, 0));
  float left = Weights(p).r, right = Weights(p + ivec2(1, 0)).g;
  float down = Weights(p).b, up = Weights(p + ivec2(0, 1)).a;
  vec4 centre = Colour(p);
  // A pixel blends along one axis only, the one whose outline covers it more.
  if (max(left, right) >= max(down, up)) {
    fragColor = centre * (1.0 - left - right) + Colour(p - ivec2(1, 0)) * left + Colour(p + ivec2(1, 0)) * right;
  } else {
    fragColor = centre * (1.0 - down - up) + Colour(p - ivec2(0, 1)) * down + Colour(p + ivec2(0, 1)) * up;
  }
}
)";

struct Preset {
  /// The least difference in luma that counts as an edge.
  float threshold;
  /// Fetches along an edge in each direction, two pixels each.
  int searchSteps;
};

constexpr std::array<Preset, 3> kPresets = {{{0.15f, 4}, {0.1f, 8}, {0.1f, 16}}};
static_assert(kPresets.back().searchSteps * 2 == SubpixelMorphologicalAntialiasing::kLongestRun);

constexpr int kAreaSide = SubpixelMorphologicalAntialiasing::kLongestRun + 1;

// Where the outline leaves the edge at an end: into the negative pixel, into the positive one, or not at all when
// there is no crossing edge there or one on each side.
float Turn(int end) {
  if (end == 1) return -0.5f;
  if (end == 2) return 0.5f;
  return 0;
}

// The outline is taken to pass through the middle of the run and the middles of the crossing edges at its ends, so
// that a step of a staircase becomes a straight slope and a ridge two. Gives the outline's distance from the edge,
// across it, at `t` pixels along the run.
float OutlineAt(float t, float length, float firstTurn, float lastTurn) {
  const float half = length / 2;
  return t <= half ? firstTurn * (1 - t / half) : lastTurn * (t / half - 1);
}

// The areas of the pixels either side of the edge, at `before` pixels from the run's first end and `after` from its
// last, that the outline gives to the colour across the edge: red for the positive pixel, green for the negative.
Color32 AreasBeside(int firstEnd, int lastEnd, int before, int after) {
  constexpr int kSamples = 64;
  const auto length = static_cast<float>(before + after + 1);
  float positive = 0;
  float negative = 0;
  for (int i = 0; i < kSamples; ++i) {
    const float t = static_cast<float>(before) + (static_cast<float>(i) + 0.5f) / kSamples;
    const float outline = OutlineAt(t, length, Turn(firstEnd), Turn(lastEnd));
    (outline > 0 ? positive : negative) += std::abs(outline) / kSamples;
  }
  return Color32::From({positive, negative, 0, 1});
}

Ref<Texture2D> MakeLookup(int width, int height, const std::vector<Color32>& texels) {
  const Ref<Texture2D> texture = New<Texture2D>(width, height);
  texture->SetPixels(0, 0, width, height, texels);
  texture->SetFilterMode(FilterMode::Point);
  texture->SetWrapMode(TextureWrapMode::Clamp);
  texture->Apply();
  return texture;
}

// Tiles of the shapes at the two ends, the first end's across and the last end's up; in each, the distance to the
// first end across and to the last end up.
Ref<Texture2D> MakeAreaTexture() {
  constexpr int kSide = 4 * kAreaSide;
  std::vector<Color32> texels(kSide * kSide);
  for (int firstEnd = 0; firstEnd < 4; ++firstEnd) {
    for (int lastEnd = 0; lastEnd < 4; ++lastEnd) {
      for (int before = 0; before < kAreaSide; ++before) {
        for (int after = 0; after < kAreaSide; ++after) {
          const int x = firstEnd * kAreaSide + before;
          const int y = lastEnd * kAreaSide + after;
          texels[y * kSide + x] = AreasBeside(firstEnd, lastEnd, before, after);
        }
      }
    }
  }
  return MakeLookup(kSide, kSide, texels);
}

// Indexed by four times a fetch that weighs the nearer pixel's edge by three quarters and the farther one's by a
// quarter; gives half the number of the two that the edge runs through without a break.
Ref<Texture2D> MakeSearchTexture() {
  std::vector<Color32> texels(5);
  for (int nearer = 0; nearer < 2; ++nearer) {
    for (int farther = 0; farther < 2; ++farther) {
      const int through = nearer == 0 ? 0 : 1 + farther;
      texels[3 * nearer + farther] = Color32::From({static_cast<float>(through) / 2, 0, 0, 1});
    }
  }
  return MakeLookup(5, 1, texels);
}

const PropertyId& EdgesId() {
  static const PropertyId id = "_EdgesTex";
  return id;
}

const PropertyId& WeightsId() {
  static const PropertyId id = "_WeightsTex";
  return id;
}

}  // namespace

void SubpixelMorphologicalAntialiasing::Render(PostProcessRenderContext& context) {
  if (!shader_) shader_ = StackShader("Hidden/Kelt/PostProcessing/SubpixelMorphologicalAntialiasing", kShader);
  if (!areaTexture_) areaTexture_ = MakeAreaTexture();
  if (!searchTexture_) searchTexture_ = MakeSearchTexture();

  const Preset& preset = kPresets[std::clamp(static_cast<int>(quality), 0, static_cast<int>(kPresets.size()) - 1)];
  PropertySheet& sheet = context.propertySheets.Get(shader_);
  sheet.properties.Clear();
  sheet.properties.SetFloat("_Threshold", preset.threshold);
  sheet.properties.SetFloat("_SearchSteps", static_cast<float>(preset.searchSteps));
  sheet.properties.SetTexture("_AreaTex", areaTexture_);
  sheet.properties.SetTexture("_SearchTex", searchTexture_);

  // The weights must line up with the picture pixel for pixel, whatever size the camera's viewport has.
  const Ref<RenderTexture>& source = context.source.texture;
  const int width = source ? source->width() : context.screenWidth;
  const int height = source ? source->height() : context.screenHeight;
  CommandBuffer& command = context.command;
  command.BeginSample("SubpixelMorphologicalAntialiasing");
  command.GetTemporaryRT(EdgesId(), width, height, 0, FilterMode::Bilinear, RenderTextureFormat::ARGB32);
  command.GetTemporaryRT(WeightsId(), width, height, 0, FilterMode::Point, RenderTextureFormat::ARGB32);
  command.BlitFullscreenTriangle(context.source, EdgesId(), sheet, 0);
  command.BlitFullscreenTriangle(EdgesId(), WeightsId(), sheet, 1);
  command.BlitFullscreenTriangle(context.source, context.destination, sheet, 2);
  command.ReleaseTemporaryRT(EdgesId());
  command.ReleaseTemporaryRT(WeightsId());
  command.EndSample("SubpixelMorphologicalAntialiasing");
}

void SubpixelMorphologicalAntialiasing::Release() {
  DestroyImmediate(std::exchange(areaTexture_, nullptr));
  DestroyImmediate(std::exchange(searchTexture_, nullptr));
}

}  // namespace kelt
