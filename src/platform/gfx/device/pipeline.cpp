#include "platform/gfx/device/pipeline.h"

#include <GLES3/gl3.h>

#include "platform/gfx/device/graphics_device.h"
#include "platform/gfx/device/shader_program.h"
#include "platform/gfx/device/vertex_attribute.h"
#include "platform/gfx/meshes/mesh.h"
#include "platform/gfx/screen.h"
#include "platform/gfx/shading/builtin_shaders.h"
#include "platform/gfx/shading/material.h"
#include "platform/gfx/shading/shader_source.h"
#include "platform/gfx/shared_asset.h"

namespace kelt {
namespace {

// In the order of BlendFactor.
constexpr GLenum kBlendFactors[] = {GL_ZERO,      GL_ONE,
                                    GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR,
                                    GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA,
                                    GL_DST_COLOR, GL_ONE_MINUS_DST_COLOR,
                                    GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA};

// What the driver is known to hold.
struct Known {
  GLuint framebuffer = 0;
  Viewport viewport;
  GLuint program = 0;
  std::optional<RenderState> state;
} known;

GLenum Factor(BlendFactor factor) { return kBlendFactors[static_cast<int>(factor)]; }
void Switch(GLenum capability, bool on) { (on ? glEnable : glDisable)(capability); }

void Apply(const RenderState& state) {
  if (known.state == state) return;
  known.state = state;
  Switch(GL_BLEND, state.colorBlend != BlendFunction() || state.alphaBlend != BlendFunction());
  glBlendFuncSeparate(Factor(state.colorBlend.source), Factor(state.colorBlend.destination),
                      Factor(state.alphaBlend.source), Factor(state.alphaBlend.destination));
  Switch(GL_DEPTH_TEST, state.depthTest != DepthTest::Always || state.depthWrite);
  glDepthFunc(GL_NEVER + static_cast<GLenum>(state.depthTest));
  glDepthMask(state.depthWrite);
  Switch(GL_CULL_FACE, state.cull != CullMode::Off);
  glCullFace(state.cull == CullMode::Front ? GL_FRONT : GL_BACK);
  const auto writes = [&](int channel) -> GLboolean { return state.colorMask >> channel & 1; };
  glColorMask(writes(0), writes(1), writes(2), writes(3));
  Switch(GL_POLYGON_OFFSET_FILL, state.offsetFactor != 0 || state.offsetUnits != 0);
  glPolygonOffset(state.offsetFactor, state.offsetUnits);
}

bool IsMirrored(const Matrix4x4& matrix) {
  const auto axis = [&](int column) { return matrix.GetColumn(column).xyz(); };
  return Vector3::Dot(Vector3::Cross(axis(0), axis(1)), axis(2)) < 0;
}

RenderState StateFor(const DrawCall& call) {
  RenderState state = call.shader.source().passes[call.pass].state;
  if (call.flat) {
    state.depthTest = DepthTest::Always;
    state.depthWrite = false;
    state.cull = CullMode::Off;
  }
  if (state.cull != CullMode::Off && Pipeline::invertCulling != IsMirrored(call.item.localToWorld)) {
    state.cull = state.cull == CullMode::Back ? CullMode::Front : CullMode::Back;
  }
  return state;
}

bool BindSurface() {
  const Ref<RenderTexture> target = Pipeline::target();
  const GLuint framebuffer = target ? target->PrepareForDrawing() : 0;
  const Viewport area = Pipeline::viewport();
  if (framebuffer == 0 || area.width <= 0 || area.height <= 0) return false;
  if (known.framebuffer != framebuffer || known.viewport != area) {
    known.framebuffer = framebuffer;
    known.viewport = area;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(area.x, area.y, area.width, area.height);
    glScissor(area.x, area.y, area.width, area.height);
  }
  return true;
}

void DrawAsError(const DrawCall& call) {
  Shader& error = *BuiltinShader(Shader::kError);
  if (&call.shader == &error) return;
  Pipeline::Draw({.item = call.item, .view = call.view, .shader = error, .lines = call.lines, .flat = call.flat});
}

}  // namespace

Pipeline::Scope& Pipeline::scope() {
  static Scope current;
  return current;
}

Ref<RenderTexture> Pipeline::target() {
  const Ref<RenderTexture>& chosen = scope().surface.target;
  return chosen.id() == 0 ? Screen::target() : chosen;
}

Viewport Pipeline::viewport() {
  if (const auto& chosen = scope().surface.viewport) return *chosen;
  const Ref<RenderTexture> whole = target();
  return whole ? Viewport{0, 0, whole->width(), whole->height()} : Viewport{};
}

void Pipeline::Clear(bool depth, bool color, Color background) {
  if (!(depth || color) || !GraphicsDevice::Open() || !BindSurface()) return;
  Apply({});
  glClearColor(background.r, background.g, background.b, background.a);
  glClear((depth ? GL_DEPTH_BUFFER_BIT : 0) | (color ? GL_COLOR_BUFFER_BIT : 0));
}

void Pipeline::Draw(const DrawCall& call) {
  const DrawItem& item = call.item;
  if (!GraphicsDevice::Open() || item.subMesh < 0 || item.subMesh >= item.mesh->subMeshCount()) return;
  const auto count = static_cast<GLsizei>(item.mesh->data().subMeshes[item.subMesh].size());
  if (count == 0) return;
  ShaderProgram* const program = call.shader.Program(call.pass, item.material->keywords(), item.bones != nullptr);
  if (!program) return DrawAsError(call);

  if (std::exchange(known.program, program->name()) != program->name()) glUseProgram(program->name());
  // Preparing a texture may borrow the framebuffer, so the surface comes after the uniforms.
  program->SetUniforms(call);
  if (!BindSurface() || !item.mesh->Bind()) return;
  Apply(StateFor(call));
  const auto* offset = reinterpret_cast<const void*>(item.mesh->FirstIndex(item.subMesh) * sizeof(uint32_t));
  glDrawElements(call.lines ? GL_LINES : GL_TRIANGLES, count, GL_UNSIGNED_INT, offset);

  GraphicsStats& stats = GraphicsDevice::stats();
  ++stats.drawCalls;
  if (!call.lines) stats.triangles += count / 3;
}

Mesh& Pipeline::FullScreenTriangle() {
  static Ref<Mesh> mesh;
  return *SharedAsset(mesh, "Full-screen triangle", [] {
    return New<Mesh>(MeshData{
        .positions = {{-1, -1, 0}, {-1, 3, 0}, {3, -1, 0}}, .uv = {{0, 0}, {0, 2}, {2, 0}}, .subMeshes = {{0, 1, 2}}});
  });
}

void Pipeline::Initialize() {
  known = {};
  glFrontFace(GL_CW);
  glEnable(GL_SCISSOR_TEST);
  glDisable(GL_DITHER);
  // What shaders read of the arrays that a mesh lacks.
  glVertexAttrib3f(kNormalAttribute, 0, 1, 0);
  glVertexAttrib4f(kTangentAttribute, 1, 0, 0, 1);
  glVertexAttrib4f(kColorAttribute, 1, 1, 1, 1);
}

void Pipeline::BorrowFramebuffer(uint32_t framebuffer) {
  known.framebuffer = 0;
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

void Pipeline::CopyFramebuffer(uint32_t source, Viewport from, uint32_t destination, Viewport to) {
  BorrowFramebuffer(destination);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
  glScissor(to.x, to.y, to.width, to.height);
  glBlitFramebuffer(from.x, from.y, from.x + from.width, from.y + from.height, to.x, to.y, to.x + to.width,
                    to.y + to.height, GL_COLOR_BUFFER_BIT, from == to ? GL_NEAREST : GL_LINEAR);
}

void Pipeline::BindForEditing(uint32_t texture, uint32_t target) {
  glActiveTexture(GL_TEXTURE0 + ShaderProgram::kMaxTextures);
  glBindTexture(target, texture);
}

}  // namespace kelt
