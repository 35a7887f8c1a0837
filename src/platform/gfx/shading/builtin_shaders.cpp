#include "platform/gfx/shading/builtin_shaders.h"

#include <fmt/core.h>

#include "platform/gfx/shading/shader.h"

namespace kelt {
namespace {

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

vec2 Tile(vec2 uv, vec4 st) { return uv * st.xy + st.zw; }

vec3 Lambert(vec3 normal) {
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
mat4 BoneMatrix(float bone) {
  int row = int(bone);
  return mat4(texelFetch(kelt_Bones, ivec2(0, row), 0), texelFetch(kelt_Bones, ivec2(1, row), 0),
              texelFetch(kelt_Bones, ivec2(2, row), 0), texelFetch(kelt_Bones, ivec2(3, row), 0));
}
mat4 SkinMatrix() {
  return BoneMatrix(aBones.x) * aWeights.x + BoneMatrix(aBones.y) * aWeights.y +
         BoneMatrix(aBones.z) * aWeights.z + BoneMatrix(aBones.w) * aWeights.w;
}
vec4 ObjectPosition() { return vec4((SkinMatrix() * vec4(aPosition, 1.0)).xyz, 1.0); }
vec3 ObjectNormal() { return mat3(SkinMatrix()) * aNormal; }
#else
vec4 ObjectPosition() { return vec4(aPosition, 1.0); }
vec3 ObjectNormal() { return aNormal; }
#endif

vec3 WorldPosition() { return (kelt_Model * ObjectPosition()).xyz; }
vec3 WorldNormal() { return normalize(ObjectNormal() * mat3(kelt_InverseModel)); }
vec4 ClipPosition() { return kelt_ModelViewProjection * ObjectPosition(); }
#else
#define VARYING in
out vec4 fragColor;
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

constexpr std::string_view kUnlit = R"(
@tag RenderType Opaque
@fragment
void main() { fragColor = vec4(ApplyFog(Tinted().rgb, vWorld), 1.0); }
)";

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

constexpr std::string_view kTwoSided = "@cull Off\n";

constexpr std::string_view kAdditive = R"(
@blend SrcAlpha One Zero One
@fragment
void main() { fragColor = Tinted() * vec4(1.0, 1.0, 1.0, 1.0 - FogAmount(vWorld)); }
)";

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
  vec3 light = kelt_LightDirection.w > 0.5 ? Lambert(vNormal) : vLight;
  if (kelt_HasLightmap) light = texture(kelt_Lightmap, vLightmapUV).rgb * 2.0;
  fragColor = vec4(ApplyFog(color.rgb * light, vWorld), 1.0);
}
)";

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

constexpr std::string_view kError = R"(
@tag RenderType Opaque
@fragment
void main() { fragColor = vec4(1.0, 0.0, 1.0, 1.0); }
)";

struct Builtin {
  std::string_view name;
  /// Later pieces amend earlier ones.
  std::string_view pieces[4];
  Ref<Shader> shader;
};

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
};

const Ref<Shader>& Load(Builtin& builtin) {
  if (!builtin.shader) {
    std::string text = fmt::format("@shader {}", builtin.name);
    for (const std::string_view piece : builtin.pieces) text += piece;
    builtin.shader = New<Shader>(text, std::string(builtin.name));
  }
  return builtin.shader;
}

}  // namespace

std::string_view ShaderPrelude() { return kPrelude; }

Ref<Shader> BuiltinShader(std::string_view name) {
  for (Builtin& builtin : builtins) {
    if (builtin.name == name) return Load(builtin);
  }
  return nullptr;
}

void LoadBuiltinShaders() {
  for (Builtin& builtin : builtins) Load(builtin);
}

}  // namespace kelt
