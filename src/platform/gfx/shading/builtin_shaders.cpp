/*
 * Builds Kelt's own shaders from pieces of GLSL and shares one instance of each. The prelude
 * declares the uniforms, vertex inputs and functions for skinning, light, fog and shadows that the
 * shaders' texts use, so a name changed there must change in all of them. A table row lists the
 * pieces of one shader, and `Load` joins them the first time it is wanted. `BuiltinShader` loads a
 * single row on request, and `LoadBuiltinShaders` goes through the whole table.
 */
#include "platform/gfx/shading/builtin_shaders.h"

#include <fmt/core.h>

#include "platform/gfx/shading/shader.h"

namespace kelt {
namespace {

// VERTEX selects the stage, and what stands before that test is seen by both. Normals are
// multiplied from the left by the inverse model matrix, which amounts to its inverse transpose and
// keeps them perpendicular under uneven scales. `EyeDepth` is strongly curved in perspective: with
// planes at 1 and 100, a depth of 0.5 lies only about 1.98 units away, while the linear branch
// gives 50.5. `ShadowAt` counts the splits that a depth has passed: with splits at 10, 30, 60 and
// 100, a depth of 35 gives 1 + 1 + 0 + 0 = 2, the third cascade.
constexpr std::string_view kPrelude = R"(
precision highp float;
precision highp int;
precision highp sampler2D;

uniform mat4 kelt_Model, kelt_InverseModel, kelt_View, kelt_Projection, kelt_ViewProjection, kelt_ModelViewProjection;
uniform vec3 kelt_CameraPosition;
uniform vec4 kelt_CameraPlanes, kelt_Viewport;
uniform float kelt_Time;
uniform vec4 kelt_LightDirection;
uniform vec3 kelt_LightColor, kelt_Ambient, kelt_FogColor;
uniform vec2 kelt_FogRange;
uniform bool kelt_HasLightmap;
uniform sampler2D kelt_Lightmap;
uniform vec4 kelt_LightmapST;
uniform mat4 kelt_Projector;
uniform sampler2D kelt_ShadowMap;
uniform mat4 kelt_WorldToShadow0, kelt_WorldToShadow1, kelt_WorldToShadow2, kelt_WorldToShadow3;
// The view depth where each cascade ends, and the world size of each one's texels.
uniform vec4 kelt_ShadowSplits, kelt_ShadowTexels;
// Strength (0 for no shadows), the near plane of the view that the cascades were fitted to, the number of cascades, and
// 1 for soft edges.
uniform vec4 kelt_ShadowParams;
// Cascades across the atlas, its width in texels, and the depth and rate at which shadows fade out.
uniform vec4 kelt_ShadowAtlas;
// How far casters' sides that face away from the light move, in texels of their cascade.
uniform float kelt_ShadowFarSide;
// While a shadow map is drawn: how far casters' sides that face the light move away from it, in world units, and how
// much farther for each unit of their slope to it, up to the slope given last.
uniform vec3 kelt_ShadowCasterBias;
// The view that the cascades were fitted to, whose depth chooses among them whichever camera draws.
uniform mat4 kelt_ShadowView;
uniform mat4 kelt_ScreenToWorld;

vec2 Tile(vec2 uv, vec4 st) { return uv * st.xy + st.zw; }

// For shaders that take no shadows, in either stage.
vec3 UnshadowedLambert(vec3 normal) {
  return kelt_Ambient + kelt_LightColor * max(dot(normalize(normal), kelt_LightDirection.xyz), 0.0);
}

float FogAmount(vec3 world) {
  return clamp((-(kelt_View * vec4(world, 1.0)).z - kelt_FogRange.x) * kelt_FogRange.y, 0.0, 1.0);
}
vec3 ApplyFog(vec3 color, vec3 world) { return mix(color, kelt_FogColor, FogAmount(world)); }

float EyeDepth(float depth) {
  float zNear = kelt_CameraPlanes.x, zFar = kelt_CameraPlanes.y;
  return kelt_CameraPlanes.w > 0.5 ? mix(zNear, zFar, depth) : zNear * zFar / (zFar - depth * (zFar - zNear));
}

#ifdef VERTEX
#define VARYING out
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aTangent;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec2 aUV;
layout(location = 5) in vec2 aUV2;

#ifdef KELT_SKINNED
layout(location = 6) in vec4 aBones;
layout(location = 7) in vec4 aWeights;
uniform sampler2D kelt_Bones;
// A pose texture holds a bone's matrix in each row, one column a texel.
mat4 BoneMatrix(sampler2D pose, float bone) {
  int row = int(bone);
  return mat4(texelFetch(pose, ivec2(0, row), 0), texelFetch(pose, ivec2(1, row), 0),
              texelFetch(pose, ivec2(2, row), 0), texelFetch(pose, ivec2(3, row), 0));
}
mat4 SkinMatrix(sampler2D pose) {
  return BoneMatrix(pose, aBones.x) * aWeights.x + BoneMatrix(pose, aBones.y) * aWeights.y +
         BoneMatrix(pose, aBones.z) * aWeights.z + BoneMatrix(pose, aBones.w) * aWeights.w;
}
vec4 ObjectPosition() { return vec4((SkinMatrix(kelt_Bones) * vec4(aPosition, 1.0)).xyz, 1.0); }
vec3 ObjectNormal() { return mat3(SkinMatrix(kelt_Bones)) * aNormal; }
#else
vec4 ObjectPosition() { return vec4(aPosition, 1.0); }
vec3 ObjectNormal() { return aNormal; }
#endif

vec3 WorldPosition() { return (kelt_Model * ObjectPosition()).xyz; }
vec3 WorldNormal() { return normalize(ObjectNormal() * mat3(kelt_InverseModel)); }
vec4 ClipPosition() { return kelt_ModelViewProjection * ObjectPosition(); }
vec3 Lambert(vec3 normal) { return UnshadowedLambert(normal); }
#else
#define VARYING in
out vec4 fragColor;

vec3 FragmentWorldPosition() {
  vec4 world = kelt_ScreenToWorld * vec4(gl_FragCoord.xyz, 1.0);
  return world.xyz / world.w;
}

mat4 WorldToShadow(int cascade) {
  if (cascade == 0) return kelt_WorldToShadow0;
  if (cascade == 1) return kelt_WorldToShadow1;
  return cascade == 2 ? kelt_WorldToShadow2 : kelt_WorldToShadow3;
}

// A cascade's filter never reaches into its neighbours' tiles of the atlas.
float ShadowTexel(ivec2 texel, ivec4 tile, float depth) {
  return texelFetch(kelt_ShadowMap, clamp(texel, tile.xy, tile.zw), 0).r >= depth ? 1.0 : 0.0;
}

// How much a texel counts for bilinear comparisons at the point and `spread` texels on either side of it: `to` is
// from the point to the texel's centre, in texels.
float SoftWeight(float to, float spread) {
  return (max(1.0 - abs(to + spread), 0.0) + max(1.0 - abs(to), 0.0) + max(1.0 - abs(to - spread), 0.0)) / 3.0;
}

// What a texel is compared with. Toward the light, where the receiving surface's plane comes nearer to it, that is the
// plane at the texel's centre (`slope` is the plane's depth for each texel across the map), though never more than
// `reach` nearer than the point; elsewhere the point's own depth. A surface that the light grazes is then not shadowed
// by a thin caster's far side just below it, as a plank's top by its bottom, while what stands on it still shadows it.
float ComparedAt(float depth, vec2 slope, float reach, vec2 to) { return depth + clamp(dot(slope, to), -reach, 0.0); }

// Nine bilinear comparisons, `spread` texels apart: at a spread of 1 an edge is blurred over about three texels, with
// sixteen texels read, at 0 over one, with four.
float SoftShadow(vec2 texels, ivec4 tile, float depth, vec2 slope, float reach, float spread) {
  ivec2 first = ivec2(floor(texels - 0.5 - spread)), last = ivec2(floor(texels - 0.5 + spread)) + 1;
  float lit = 0.0;
  for (int y = first.y; y <= last.y; ++y) {
    float down = SoftWeight(float(y) + 0.5 - texels.y, spread);
    for (int x = first.x; x <= last.x; ++x) {
      vec2 to = vec2(x, y) + 0.5 - texels;
      lit += SoftWeight(to.x, spread) * down * ShadowTexel(ivec2(x, y), tile, ComparedAt(depth, slope, reach, to));
    }
  }
  return lit;
}

// Where a point falls in a cascade's tile: texels across the atlas and the depth to compare. The tile is given as its
// first and last texels.
vec3 InCascade(int cascade, vec3 world, out ivec4 tile) {
  int across = int(kelt_ShadowAtlas.x), size = int(kelt_ShadowAtlas.y) / across;
  ivec2 origin = ivec2(cascade % across, cascade / across) * size;
  tile = ivec4(origin, origin + size - 1);
  vec3 p = (WorldToShadow(cascade) * vec4(world, 1.0)).xyz;
  return vec3(p.xy * kelt_ShadowAtlas.y, p.z);
}

// With `margin` texels to spare on every side.
bool Holds(vec3 p, ivec4 tile, float margin) {
  return all(greaterThanEqual(p.xy, vec2(tile.xy) + margin)) && all(lessThanEqual(p.xy, vec2(tile.zw + 1) - margin)) &&
         p.z >= 0.0 && p.z < 1.0;
}

// The depth of the plane through the point with this normal, for each texel across a cascade's map, whose rows are its
// axes scaled. A plane that the light grazes is taken as one about 84 degrees from facing it, as casters' slopes are.
vec2 ReceiverSlope(mat4 toMap, vec3 normal) {
  vec3 side = vec3(toMap[0][0], toMap[1][0], toMap[2][0]), up = vec3(toMap[0][1], toMap[1][1], toMap[2][1]);
  vec3 along = vec3(toMap[0][2], toMap[1][2], toMap[2][2]);
  vec3 scale = vec3(length(side), length(up), length(along));
  if (min(scale.x, min(scale.y, scale.z)) <= 0.0 || dot(normal, normal) <= 0.0) return vec2(0.0);
  vec3 n = vec3(dot(side, normal), dot(up, normal), dot(along, normal)) / scale;
  vec2 tangent = clamp(-n.xy / (abs(n.z) > 1e-4 ? n.z : 1e-4), -10.0, 10.0);
  return tangent * scale.z / (scale.xy * kelt_ShadowAtlas.y);
}

// The spreads of the soft filter where a cascade ends and where the next begins, which blur an edge over about the
// same width in the world (a spread of s blurs over about 0.8 + 1.6 s texels). The first map widens its edges by
// half at most, and the next narrows them as far as one bilinear comparison.
vec2 SpreadsAtSplit(int cascade) {
  float near = kelt_ShadowTexels[cascade], far = max(kelt_ShadowTexels[cascade + 1], 1e-6);
  float width = max(2.4 * near, min(3.2 * near, 0.8 * far));
  return vec2(clamp((width / near - 0.8) / 1.6, 1.0, 1.5), clamp((width / far - 0.8) / 1.6, 0.0, 1.0));
}

// Soft edges change their width through each cascade, from where the one before hands over to where the next takes
// over, so that an edge that runs from one map into the next keeps its width where they meet. One map alone has a
// spread of 1 throughout.
float SpreadIn(int cascade, float depth) {
  float first = cascade > 0 ? SpreadsAtSplit(cascade - 1).y : 1.0;
  float last = cascade + 1 < int(kelt_ShadowParams.z) ? SpreadsAtSplit(cascade).x : 1.0;
  float near = cascade > 0 ? kelt_ShadowSplits[cascade - 1] : kelt_ShadowParams.y, far = kelt_ShadowSplits[cascade];
  return mix(first, last, clamp((depth - near) / max(far - near, 1e-3), 0.0, 1.0));
}

float LitIn(int cascade, vec3 p, ivec4 tile, vec3 normal, float depth) {
  mat4 toMap = WorldToShadow(cascade);
  vec2 slope = ReceiverSlope(toMap, normal);
  float reach = kelt_ShadowFarSide * kelt_ShadowTexels[cascade] * length(vec3(toMap[0][2], toMap[1][2], toMap[2][2]));
  if (kelt_ShadowParams.w > 0.5) return SoftShadow(p.xy, tile, p.z, slope, reach, SpreadIn(cascade, depth));
  vec2 texel = floor(p.xy);
  return ShadowTexel(ivec2(texel), tile, ComparedAt(p.z, slope, reach, texel + 0.5 - p.xy));
}

// 1 where the light that shadows reaches the point, down to 1 - strength where something hides it. The casters were
// moved off themselves when the maps were drawn; `normal` is the receiving surface's.
float ShadowAt(vec3 world, vec3 normal) {
  if (kelt_ShadowParams.x <= 0.0) return 1.0;
  float depth = -(kelt_ShadowView * vec4(world, 1.0)).z;
  int count = int(kelt_ShadowParams.z);
  // The cascade that the point's depth chooses, or when that one's map does not hold the point, as for a point behind
  // or beside the view that the maps were fitted to, the first larger one that does. A point that none holds is lit.
  int cascade = int(dot(step(kelt_ShadowSplits, vec4(depth)), vec4(1.0)));
  ivec4 tile;
  vec3 p;
  for (; cascade < count; ++cascade) {
    p = InCascade(cascade, world, tile);
    if (Holds(p, tile, 0.0)) break;
  }
  if (cascade >= count) return 1.0;
  float lit = LitIn(cascade, p, tile, normal, depth);

  // Over the last twentieth of a cascade, the next one's map takes over, so that the grid of its texels does not show
  // in a line. A point outside the next map, with room for the filter, keeps its own.
  float far = kelt_ShadowSplits[cascade], near = cascade > 0 ? kelt_ShadowSplits[cascade - 1] : kelt_ShadowParams.y;
  float blend = clamp((depth - far) / (0.05 * max(far - near, 1e-3)) + 1.0, 0.0, 1.0);
  if (blend > 0.0 && cascade + 1 < count) {
    ivec4 nextTile;
    vec3 next = InCascade(cascade + 1, world, nextTile);
    if (Holds(next, nextTile, 3.0)) lit = mix(lit, LitIn(cascade + 1, next, nextTile, normal, depth), blend);
  }
  float fade = clamp((depth - kelt_ShadowAtlas.z) * kelt_ShadowAtlas.w, 0.0, 1.0);
  return 1.0 - (1.0 - lit) * kelt_ShadowParams.x * (1.0 - fade);
}

vec3 Lambert(vec3 normal, vec3 world) {
  return kelt_Ambient +
         kelt_LightColor * max(dot(normalize(normal), kelt_LightDirection.xyz), 0.0) * ShadowAt(world, normal);
}
// Shadowed where the point is the fragment's own.
vec3 Lambert(vec3 normal) { return Lambert(normal, FragmentWorldPosition()); }
#endif

VARYING vec2 vUV;
VARYING vec4 vColor;
)";

// What the shaders that draw a tinted texture share.
constexpr std::string_view kTinted = R"(
@property _MainTex texture white
@property _Color color 1 1 1 1
VARYING vec3 vWorld;
vec4 Tinted() { return texture(_MainTex, vUV) * vColor; }
@vertex
void main() {
  gl_Position = ClipPosition();
  vWorld = WorldPosition();
  vUV = Tile(aUV, _MainTex_ST);
  vColor = aColor * _Color;
}
)";

// Only a fragment stage: `Tinted()`, `vWorld` and the vertex stage come from `kTinted`, which must
// precede it. The texture's alpha is dropped and 1 is written, so an opaque surface leaves no
// holes in the target's alpha.
constexpr std::string_view kUnlit = R"(
@tag RenderType Opaque
@fragment
void main() { fragColor = vec4(ApplyFog(Tinted().rgb, vWorld), 1.0); }
)";

// Amends `kTinted` too. Color and alpha blend by different factors, so that the target's alpha
// gathers coverage: 0.5 drawn over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75, where SrcAlpha in place of
// One would give 0.25 + 0.25 = 0.5. Depth is not written, so a surface seen through this one is
// not cut away when it is drawn later.
constexpr std::string_view kTransparent = R"(
@queue Transparent
@tag RenderType Transparent
@blend SrcAlpha OneMinusSrcAlpha One OneMinusSrcAlpha
@zwrite Off
@fragment
void main() {
  vec4 color = Tinted();
  fragColor = vec4(ApplyFog(color.rgb, vWorld), color.a);
}
)";

// Shows flat shapes from behind as well. It has no leading newline, unlike the other pieces, so it
// has to follow a piece that ends with one.
constexpr std::string_view kTwoSided = "@cull Off\n";

// Replaces the blend and fragment stage of `kTransparent` but keeps its queue and its depth
// writing off. The light is added to what is there, and the target's alpha stays as it was. Mixing
// in the fog's color would brighten the picture even where the particle is black, so fog weakens
// the alpha instead: at a fog amount of 0.75, a quarter of the light is still added.
constexpr std::string_view kAdditive = R"(
@blend SrcAlpha One Zero One
@fragment
void main() { fragColor = Tinted() * vec4(1.0, 1.0, 1.0, 1.0 - FogAmount(vWorld)); }
)";

// Light is worked out at each vertex unless `kelt_LightDirection.w` asks for it at each fragment.
// In the first case shadows must dim only the part above the ambient light: with ambient 0.2,
// vertex light 0.8 and `ShadowAt` 0.5, the result is 0.2 + 0.6 * 0.5 = 0.5. A lightmap replaces
// all of this, shadows included, and is doubled, so that a stored 0.5 means full light and
// brighter values fit. With ALPHA_TEST, an alpha equal to the cutoff is kept; `kShadowCaster`
// repeats the test, and the two must agree for shadows to match the holes.
constexpr std::string_view kLit = R"(
@tag RenderType Opaque
@keywords ALPHA_TEST
@property _MainTex texture white
@property _Color color 1 1 1 1
@property _Cutoff float 0.5
VARYING vec3 vWorld, vNormal, vLight;
VARYING vec2 vLightmapUV;
@vertex
void main() {
  gl_Position = ClipPosition();
  vWorld = WorldPosition();
  vNormal = WorldNormal();
  vLight = Lambert(vNormal);
  vUV = Tile(aUV, _MainTex_ST);
  vLightmapUV = Tile(aUV2, kelt_LightmapST);
  vColor = aColor * _Color;
}
@fragment
void main() {
  vec4 color = texture(_MainTex, vUV) * vColor;
#ifdef ALPHA_TEST
  if (color.a < _Cutoff) discard;
#endif
  vec3 light = vLight;
  if (kelt_LightDirection.w > 0.5) {
    light = Lambert(vNormal, vWorld);
  } else if (kelt_ShadowParams.x > 0.0) {
    light = kelt_Ambient + (vLight - kelt_Ambient) * ShadowAt(vWorld, vNormal);
  }
  if (kelt_HasLightmap) light = texture(kelt_Lightmap, vLightmapUV).rgb * 2.0;
  fragColor = vec4(ApplyFog(color.rgb * light, vWorld), 1.0);
}
)";

// Takes the mesh's x and y as clip coordinates, whatever the model matrix, and puts it at the far
// plane. Dividing by the projection's diagonal gives the view ray at a depth of 1, and multiplying
// by the view matrix from the right turns it back into the world. Straight up reads the texture's
// top row (asin(1) / pi + 0.5 = 1) and the horizon its middle. The level is fixed at 0 because the
// longitude jumps where it wraps around, and automatic mip selection would draw a seam there.
constexpr std::string_view kSkyBox = R"(
@queue Background
@zwrite Off
@cull Off
@property _MainTex texture white
@property _SkyColor color 1 1 1 1
@property _HorizonColor color 1 1 1 1
@property _GroundColor color 1 1 1 1
VARYING vec3 vDirection;
@vertex
void main() {
  gl_Position = vec4(aPosition.xy, 1.0, 1.0);
  vec2 slope = aPosition.xy / vec2(kelt_Projection[0][0], kelt_Projection[1][1]);
  vDirection = vec3(slope, -1.0) * mat3(kelt_View);
}
@fragment
void main() {
  const float kPi = 3.14159265;
  vec3 direction = normalize(vDirection);
  vec2 uv = vec2(atan(direction.x, direction.z) / (2.0 * kPi), asin(direction.y) / kPi) + 0.5;
  vec4 tint = mix(_HorizonColor, direction.y > 0.0 ? _SkyColor : _GroundColor, sqrt(abs(direction.y)));
  fragColor = textureLod(_MainTex, uv, 0.0) * tint;
}
)";

// Draws a surface again with a texture cast onto it. The offset pulls this second drawing slightly
// toward the eye, so that it does not flicker against the same surface's depth. Points behind the
// projector have a negative w and would get a mirrored picture after the division, hence the test
// of w; points outside the unit cube get an alpha of 0. Only the texture's alpha counts, since the
// color is the material's: at the default color and a texture alpha of 1, the surface is darkened
// by half.
constexpr std::string_view kProjector = R"(
@property _ShadowTex texture black
@property _Color color 0 0 0 0.5
@blend SrcAlpha OneMinusSrcAlpha Zero One
@zwrite Off
@offset -1 -1
VARYING vec4 vProjected;
@vertex
void main() {
  gl_Position = ClipPosition();
  vProjected = kelt_Projector * vec4(WorldPosition(), 1.0);
}
@fragment
void main() {
  vec3 p = vProjected.xyz / vProjected.w;
  float inside = float(vProjected.w > 0.0 && p == clamp(p, 0.0, 1.0));
  fragColor = vec4(_Color.rgb, _Color.a * texture(_ShadowTex, p.xy).a * inside);
}
)";

// Covers its target whatever depth is stored there, and leaves that depth alone. Culling is off,
// so a mirrored quad still draws. Tiling is applied in the fragment stage, as there is no vertex
// stage here to do it: scale (1, -1) with offset (0, 1) turns the picture over, and v = 0.25 reads
// 0.75.
constexpr std::string_view kBlit = R"(
@property _MainTex texture black
@ztest Always
@zwrite Off
@cull Off
@fragment
void main() { fragColor = texture(_MainTex, Tile(vUV, _MainTex_ST)); }
)";

// Pass 0 is hidden by nearer objects, and pass 1 is not.
constexpr std::string_view kGizmo = R"(
@blend SrcAlpha OneMinusSrcAlpha Zero One
@zwrite Off
@fragment
void main() { fragColor = vColor; }
@pass
@pass
@ztest Always
)";

// Writes only depth, for the shadow maps; alpha-tested materials leave holes where they do when drawn.
constexpr std::string_view kShadowCaster = R"(
@keywords ALPHA_TEST
@cull Off
@property _MainTex texture white
@property _Color color 1 1 1 1
@property _Cutoff float 0.5
@vertex
void main() {
  // The map's eye looks down its -z, so its third row points to the light. Moving casters straight away from the light
  // deepens them without moving their outline: sides that the light grazes, whose depth changes fast across a texel,
  // move the most, so that neither they nor what touches them are shadowed by the texels next to their own. Sides that
  // face away from the light move as if they were no steeper than 45 degrees, and the map keeps the nearer, so that a
  // closed caster moves little past its own far side: a plank just above the floor still shadows it. A mesh without
  // normals moves by the fixed part only.
  vec3 toLight = vec3(kelt_View[0][2], kelt_View[1][2], kelt_View[2][2]), normal = ObjectNormal() * mat3(kelt_InverseModel);
  float size = length(normal), facing = size > 0.0 ? dot(normal, toLight) / size : 1.0;
  float cosine = clamp(abs(facing), 1e-3, 1.0), slope = min(sqrt(1.0 - cosine * cosine) / cosine, kelt_ShadowCasterBias.z);
  if (facing < 0.0) slope = min(slope, 1.0);
  vec3 world = WorldPosition() - toLight * (kelt_ShadowCasterBias.x + kelt_ShadowCasterBias.y * slope);
  gl_Position = kelt_ViewProjection * vec4(world, 1.0);
  vUV = Tile(aUV, _MainTex_ST);
  vColor = aColor * _Color;
}
@fragment
void main() {
#ifdef ALPHA_TEST
  if ((texture(_MainTex, vUV) * vColor).a < _Cutoff) discard;
#endif
  fragColor = vec4(1.0);
}
)";

// Plain magenta, without light or fog, so that it stands out in any scene. It reads no property,
// and so works with whatever values a material holds.
constexpr std::string_view kError = R"(
@tag RenderType Opaque
@fragment
void main() { fragColor = vec4(1.0, 0.0, 1.0, 1.0); }
)";

// One row of the table. The views point at string constants, which last as long as the program.
struct Builtin {
  std::string_view name;
  /// Later pieces amend earlier ones.
  std::string_view pieces[4];
  // Null until `Load` makes it; later requests share it.
  Ref<Shader> shader;
};

// The qualified names, such as `Shader::kUnlit`, are what shaders are called, while the bare ones
// are the source texts above. The order of the pieces matters: `kAdditive` has to follow
// `kTransparent` to replace its blending. Rows with fewer than four pieces are filled up with
// empty views, which add nothing to the text.
Builtin builtins[] = {
    {Shader::kUnlit, {kTinted, kUnlit}},
    {Shader::kLit, {kLit}},
    {Shader::kTransparent, {kTinted, kTransparent}},
    {Shader::kParticles, {kTinted, kTransparent, kTwoSided}},
    {Shader::kParticlesAdditive, {kTinted, kTransparent, kTwoSided, kAdditive}},
    {Shader::kSkyBox, {kSkyBox}},
    {Shader::kProjector, {kProjector}},
    {Shader::kBlit, {kBlit}},
    {Shader::kError, {kError}},
    {kGizmoShader, {kGizmo}},
    {kShadowCasterShader, {kShadowCaster}},
};

const Ref<Shader>& Load(Builtin& builtin) {
  if (!builtin.shader) {
    // This line does not end itself: the newline that opens the first piece does, so a row must
    // start with a piece that has one.
    std::string text = fmt::format("@shader {}", builtin.name);
    for (const std::string_view piece : builtin.pieces) text += piece;
    builtin.shader = New<Shader>(text, std::string(builtin.name));
  }
  return builtin.shader;
}

}  // namespace

// The text is a constant, so the view stays valid for good.
std::string_view ShaderPrelude() { return kPrelude; }

// Compares names exactly, case included, and compiles nothing but the shader asked for.
// `Material::ShaderForDrawing` dereferences the result for `Shader::kError` unchecked, so that row
// has to stay in the table.
Ref<Shader> BuiltinShader(std::string_view name) {
  for (Builtin& builtin : builtins) {
    if (builtin.name == name) return Load(builtin);
  }
  return nullptr;
}

// Rows that are already loaded keep their shader, so calling this late or twice does not replace
// one in use.
void LoadBuiltinShaders() {
  for (Builtin& builtin : builtins) Load(builtin);
}

}  // namespace kelt
