/*
 * Draws at once by building a DrawItem and a DrawCall and handing them to Pipeline::Draw, once for
 * each pass asked for. Blits cover the surface with a single triangle, while vertex lists are
 * first written into a shared mesh. The target is kept in Pipeline's scope, so it has to be set
 * before a draw. The copying material, the immediate mesh and two property blocks are static and
 * are reused from call to call.
 */
#include "platform/gfx/graphics.h"

#include <numeric>

#include "platform/base/log.h"
#include "platform/gfx/device/graphics_device.h"
#include "platform/gfx/device/pipeline.h"
#include "platform/gfx/meshes/mesh.h"
#include "platform/gfx/shading/builtin_shaders.h"
#include "platform/gfx/shading/material.h"
#include "platform/gfx/shared_asset.h"

namespace kelt {
namespace {

// Draws one pass of the call's shader, or all.
void DrawPasses(DrawCall call, int pass) {
  if (pass == Graphics::kAllPasses) {
    // The call came in by value, so its own `pass` can be the counter. A shader with two passes is
    // drawn with 0, then 1; one without passes draws nothing.
    for (call.pass = 0; call.pass < call.shader.passCount(); ++call.pass) Pipeline::Draw(call);
    return;
  }
  // The error shader stands in for any pass.
  call.pass = &call.shader == BuiltinShader(Shader::kError).get() ? 0 : pass;
  // kAllPasses, which is -1, has been dealt with above, so any other negative number is out of
  // range here. With two passes, 0 and 1 go on, and 2 is logged.
  if (call.pass < 0 || call.pass >= call.shader.passCount()) {
    return Log::Error("Shader \"{}\" has no pass {}", call.shader.name(), pass);
  }
  Pipeline::Draw(call);
}

// One material serves both the plain Blit and CopyOverSurface. What differs between calls travels
// in property blocks, so the material need not change.
const Ref<Material>& CopyingMaterial() {
  static Ref<Material> material;
  return SharedAsset(material, "Blit", [] { return New<Material>(BuiltinShader(Shader::kBlit)); });
}

// Draws to the surface already in Pipeline's scope, so callers set that first. The source goes
// into `extra`, apart from the caller's `properties`, which stay untouched.
void DrawOverSurface(const Ref<Texture>& source, Material& material, int pass, const PropertyBlock* properties) {
  static const PropertyId kMainTex = "_MainTex";
  static PropertyBlock sourceBlock;
  sourceBlock.SetTexture(kMainTex, source);
  const DrawItem item = {.mesh = &Pipeline::FullScreenTriangle(), .material = &material, .properties = properties};
  DrawPasses({.item = item, .view = {}, .shader = material.ShaderForDrawing(), .extra = &sourceBlock, .flat = true},
             pass);
  // The block outlives the call, so the source must not linger in it until the next blit.
  sourceBlock.Clear();
}

// The next call overwrites the mesh that is returned, so draw it before asking for another.
Mesh& ImmediateMesh(Primitive primitive, std::span<const ImmediateVertex> vertices) {
  static Ref<Mesh> mesh;
  MeshData& data = SharedAsset(mesh, "Immediate", [] { return New<Mesh>(); })->Edit();
  data.Clear();
  // Index lists are written to subMeshes[0], which must exist even when there are no vertices.
  data.subMeshes.resize(1);
  for (const ImmediateVertex& vertex : vertices) {
    data.positions.push_back(vertex.position);
    data.uv.push_back(vertex.uv);
    data.colors.push_back(Color32::From(vertex.color));
  }
  if (primitive == Primitive::Quads) {
    // Ten vertices give quads at 0 and 4, and the last two belong to none. Adding to `first`
    // rather than subtracting from the unsigned size keeps fewer than four vertices from wrapping
    // round.
    for (uint32_t first = 0; first + 4 <= vertices.size(); first += 4) data.AddQuad(first);
  } else {
    data.subMeshes[0].resize(vertices.size());
    std::iota(data.subMeshes[0].begin(), data.subMeshes[0].end(), 0);
  }
  return *mesh;
}

}  // namespace

// Copies `part` of the source, given in texture coordinates, as a scale in x and y and an offset
// in z and w. The right half is x 0.5, y 0, width 0.5, height 1, which becomes (0.5, 1, 0.5, 0): u
// from 0 to 1 then reads 0.5 to 1.
void CopyOverSurface(const Ref<Texture>& source, const Surface& surface, Rect part) {
  static const PropertyId kTiling = "_MainTex_ST";
  static PropertyBlock tiling;
  tiling.SetVector(kTiling, {part.width, part.height, part.x, part.y});
  Pipeline::scope().surface = surface;
  DrawOverSurface(source, *CopyingMaterial(), 0, &tiling);
}

bool Graphics::supportsImageEffects() { return GraphicsDevice::Open(); }

Ref<RenderTexture> Graphics::activeTarget() { return Pipeline::target(); }

void Graphics::SetActiveTarget(const Ref<RenderTexture>& target) {
  Pipeline::scope().surface = {target ? target : nullptr};
}

void Graphics::Clear(bool depth, bool color, Color background) { Pipeline::Clear(depth, color, background); }

void Graphics::Blit(const Ref<Texture>& source, const Ref<RenderTexture>& destination) {
  Blit(source, destination, CopyingMaterial());
}

void Graphics::Blit(const Ref<Texture>& source, const Ref<RenderTexture>& destination, const Ref<Material>& material,
                    int pass, const PropertyBlock* properties) {
  // Returning before SetActiveTarget leaves the active target as it was.
  if (!material) return Log::Error("Cannot blit without a material");
  SetActiveTarget(destination);
  const Ref<RenderTexture> target = activeTarget();
  if (source != target) return DrawOverSurface(source, *material, pass, properties);

  // A texture cannot be read while it is drawn into.
  const ScopedTarget copy(target->width(), target->height(), 0, target->format());
  // The first blit makes the copy the active target, and the second sets `destination` again, so
  // their order matters. Neither reads the texture it draws into, so both take the direct path
  // above and the recursion ends.
  Blit(source, copy);
  Blit(copy, destination, material, pass, properties);
}

Matrix4x4 Graphics::UnitProjection() {
  Matrix4x4 projection = Matrix4x4::Ortho(0, 1, 0, 1, -1, 1);
  // Ortho takes x = 0.25 to 2 * 0.25 - 1 = -0.5. This row then makes clip z -1, OpenGL's near
  // plane, for any vertex z; with Ortho's own row, a z beyond -1 to 1 would be clipped.
  projection.SetRow(2, {0, 0, 0, -1});
  return projection;
}

void Graphics::DrawImmediate(const Ref<Material>& material, int pass, Primitive primitive,
                             std::span<const ImmediateVertex> vertices, const Matrix4x4& projection) {
  if (!material) return Log::Error("Cannot draw without a material");
  const DrawItem item = {.mesh = &ImmediateMesh(primitive, vertices), .material = material.get()};
  // Lines need a flag because their indices, 0, 1, 2 and so on, look just like those of triangles.
  // Quads need none, as AddQuad has already indexed them.
  DrawPasses({.item = item,
              .view = {.projection = projection},
              .shader = material->ShaderForDrawing(),
              .lines = primitive == Primitive::Lines},
             pass);
}

void Graphics::DrawMeshNow(const Ref<Mesh>& mesh, int subMesh, const Ref<Material>& material,
                           const Matrix4x4& projection, const PropertyBlock* properties) {
  // When both are missing, the message names the mesh.
  if (!mesh || !material) return Log::Error("Cannot draw without a {}", mesh ? "material" : "mesh");
  const DrawItem item = {.mesh = mesh.get(), .subMesh = subMesh, .material = material.get(), .properties = properties};
  DrawPasses({.item = item, .view = {.projection = projection}, .shader = material->ShaderForDrawing()}, kAllPasses);
}

void Graphics::DrawFullScreenQuad(const Ref<Material>& material, int pass, Color color, float z) {
  // Texture coordinates equal the position, so the picture fills the quad once. Under
  // UnitProjection, `z` does not change the depth.
  const auto corner = [&](float x, float y) { return ImmediateVertex{{x, y, z}, {x, y}, color}; };
  const ImmediateVertex corners[] = {corner(0, 0), corner(0, 1), corner(1, 1), corner(1, 0)};
  DrawImmediate(material, pass, Primitive::Quads, corners);
}

bool Graphics::invertCulling() { return Pipeline::invertCulling; }
void Graphics::SetInvertCulling(bool invert) { Pipeline::invertCulling = invert; }

const GraphicsStats& Graphics::stats() { return GraphicsDevice::stats(); }

}  // namespace kelt
