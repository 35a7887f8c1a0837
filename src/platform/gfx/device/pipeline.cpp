#include "platform/gfx/device/pipeline.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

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

// The pixels that a draw can touch, when they are known. It is drawn from what the command holds, so commands that are
// otherwise the same touch the same pixels.
struct Reach {
  std::optional<Viewport> area;

  bool operator==(const Reach&) const { return true; }
};

// One clear or draw, with everything that decides what it leaves in its target.
struct Command {
  GLuint framebuffer = 0;
  Viewport viewport;
  RenderState state;
  GLbitfield clearMask = 0;
  Color background;
  ShaderProgram* program = nullptr;
  std::vector<PropertyBlock::Value> uniforms;
  std::vector<TextureBinding> textures;
  GLuint vertexArray = 0;
  uint32_t meshVersion = 0;
  Reach reach;
  GLenum mode = GL_TRIANGLES;
  GLsizei count = 0;
  size_t firstIndex = 0;

  bool operator==(const Command&) const = default;
};

// What a frame has done so far to a render texture. A frame's picture follows from its commands alone when every
// target that it draws into was cleared whole first, and nothing read a target before the frame redrew it.
struct Touched {
  bool colorCleared = false;
  bool depthCleared = false;
  bool read = false;
};

// The frame's commands wait here until the frame ends. When they are the very commands of the frame before, and no
// texture, mesh or target changed in between, drawing them again would give the same picture, which is kept instead.
struct Recorder {
  bool recording = false;
  bool repeatable = false;
  std::vector<Command> pending;
  std::unordered_map<const RenderTexture*, Touched> touched;
  /// The last frame's commands, when they alone made the picture that is now on the screen.
  std::vector<Command> previous;
  bool previousValid = false;
  int64_t changes = 0;
  /// While set, drawing touches only these pixels of each target.
  std::optional<Viewport> clip;
  /// What the commands in `pending` take of memory.
  size_t pendingBytes = 0;
} recorder;

// A frame of more draws than fit here is drawn as it goes rather than held: so large a frame seldom stands still, and
// holding it beside the frame before would cost twice as much memory on a phone.
constexpr size_t kMostPendingBytes = size_t{1} << 20;

size_t MemoryOf(const Command& command) {
  return sizeof(Command) + command.uniforms.capacity() * sizeof(PropertyBlock::Value) +
         command.textures.capacity() * sizeof(TextureBinding);
}

std::optional<Viewport> Intersect(const Viewport& a, const Viewport& b) {
  const int x = std::max(a.x, b.x), y = std::max(a.y, b.y);
  const int right = std::min(a.x + a.width, b.x + b.width), top = std::min(a.y + a.height, b.y + b.height);
  if (right <= x || top <= y) return std::nullopt;
  return Viewport{x, y, right - x, top - y};
}

Viewport Join(const Viewport& a, const Viewport& b) {
  const int x = std::min(a.x, b.x), y = std::min(a.y, b.y);
  return {x, y, std::max(a.x + a.width, b.x + b.width) - x, std::max(a.y + a.height, b.y + b.height) - y};
}

bool BindSurface(GLuint framebuffer, const Viewport& area) {
  if (framebuffer == 0 || area.width <= 0 || area.height <= 0) return false;
  if (known.framebuffer != framebuffer || known.viewport != area) {
    known.framebuffer = framebuffer;
    known.viewport = area;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(area.x, area.y, area.width, area.height);
    const Viewport scissor = recorder.clip ? Intersect(area, *recorder.clip).value_or(Viewport{}) : area;
    glScissor(scissor.x, scissor.y, scissor.width, scissor.height);
  }
  return true;
}

// The pixels of the viewport that a draw can touch, from the box around its mesh's vertices.
std::optional<Viewport> ReachOf(const DrawCall& call, const ShaderProgram& program, const Viewport& viewport) {
  if (call.item.bones || !call.item.mesh->boundsHoldVertices() || !program.placesVerticesPlainly()) return std::nullopt;
  const Matrix4x4 toClip = call.view.projection * (call.view.worldToCamera * call.item.localToWorld);
  const Bounds box = call.item.mesh->bounds();
  float left = INFINITY, right = -INFINITY, bottom = INFINITY, top = -INFINITY;
  for (int corner = 0; corner < 8; ++corner) {
    const Vector3 point = {corner & 1 ? box.max().x : box.min().x, corner & 2 ? box.max().y : box.min().y,
                           corner & 4 ? box.max().z : box.min().z};
    const Vector4 clip = toClip * Vector4{point.x, point.y, point.z, 1};
    // A corner behind the eye has no place on the screen.
    if (!(clip.w > 1e-6f)) return std::nullopt;
    left = std::min(left, clip.x / clip.w);
    right = std::max(right, clip.x / clip.w);
    bottom = std::min(bottom, clip.y / clip.w);
    top = std::max(top, clip.y / clip.w);
  }
  if (!std::isfinite(left + right + bottom + top)) return std::nullopt;
  // A margin for lines and for the rounding of edges.
  constexpr float kMargin = 2;
  const auto toPixels = [](float ndc, int start, int size) { return start + (ndc + 1) * 0.5f * size; };
  const float x0 = std::max(toPixels(left, viewport.x, viewport.width) - kMargin, float(viewport.x));
  const float x1 = std::min(toPixels(right, viewport.x, viewport.width) + kMargin, float(viewport.x + viewport.width));
  const float y0 = std::max(toPixels(bottom, viewport.y, viewport.height) - kMargin, float(viewport.y));
  const float y1 = std::min(toPixels(top, viewport.y, viewport.height) + kMargin, float(viewport.y + viewport.height));
  if (x1 <= x0 || y1 <= y0) return Viewport{viewport.x, viewport.y, 0, 0};
  const int x = static_cast<int>(std::floor(x0)), y = static_cast<int>(std::floor(y0));
  return Viewport{x, y, static_cast<int>(std::ceil(x1)) - x, static_cast<int>(std::ceil(y1)) - y};
}

// Where this frame's commands and the last one's differ, when they differ only in draws into one target, whose pixels
// are known, and sample no target that a frame draws. Every other pixel comes out as the last frame left it.
std::optional<Viewport> Damage(const std::vector<Command>& now, const std::vector<Command>& before) {
  if (now.empty() || now.size() != before.size()) return std::nullopt;
  const GLuint framebuffer = now.front().framebuffer;
  std::optional<Viewport> damage;
  for (size_t i = 0; i < now.size(); ++i) {
    for (const Command* command : {&now[i], &before[i]}) {
      if (command->framebuffer != framebuffer) return std::nullopt;
      for (const TextureBinding& binding : command->textures) {
        if (binding.renderTexture) return std::nullopt;
      }
    }
    if (now[i] == before[i]) continue;
    if (!now[i].reach.area || !before[i].reach.area) return std::nullopt;
    const Viewport both = Join(*now[i].reach.area, *before[i].reach.area);
    damage = damage ? Join(*damage, both) : both;
  }
  return damage;
}

bool Covers(const RenderTexture& target, const Viewport& area) {
  return area == Viewport{0, 0, target.width(), target.height()};
}

// Whether all that drawing into the target could read, its colour and its depth, has been cleared in this frame.
bool IsDefined(const RenderTexture& target, const Touched& touched) {
  if (target.format() == RenderTextureFormat::Depth) return touched.depthCleared;
  return touched.colorCleared && (target.depth() == 0 || touched.depthCleared);
}

RenderTexture* ChooseSurface(Command& command) {
  const Ref<RenderTexture> target = Pipeline::target();
  command.framebuffer = target ? target->PrepareForDrawing() : 0;
  command.viewport = Pipeline::viewport();
  if (command.framebuffer == 0 || command.viewport.width <= 0 || command.viewport.height <= 0) return nullptr;
  return target.get();
}

void NoteWrite(const RenderTexture& target) {
  if (!recorder.recording) return;
  const Touched& touched = recorder.touched[&target];
  if (touched.read || !IsDefined(target, touched)) recorder.repeatable = false;
}

void NoteClear(const RenderTexture& target, const Command& command) {
  if (!recorder.recording) return;
  if (!Covers(target, command.viewport)) return NoteWrite(target);
  Touched& touched = recorder.touched[&target];
  if (touched.read) recorder.repeatable = false;
  touched.colorCleared |= (command.clearMask & GL_COLOR_BUFFER_BIT) != 0;
  touched.depthCleared |= (command.clearMask & GL_DEPTH_BUFFER_BIT) != 0;
}

void NoteReads(const std::vector<TextureBinding>& textures) {
  if (!recorder.recording) return;
  for (const TextureBinding& binding : textures) {
    if (!binding.renderTexture) continue;
    Touched& touched = recorder.touched[binding.renderTexture];
    touched.read |= !IsDefined(*binding.renderTexture, touched);
  }
}

void Execute(const Command& command) {
  if (!BindSurface(command.framebuffer, command.viewport)) return;
  if (command.clearMask != 0) {
    Apply({});
    glClearColor(command.background.r, command.background.g, command.background.b, command.background.a);
    glClear(command.clearMask);
    return;
  }
  const GLuint program = command.program->name();
  if (std::exchange(known.program, program) != program) glUseProgram(program);
  command.program->SetUniforms(command.uniforms);
  for (size_t unit = 0; unit < command.textures.size(); ++unit) {
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    glBindTexture(command.textures[unit].target, command.textures[unit].name);
  }
  glBindVertexArray(command.vertexArray);
  Apply(command.state);
  glDrawElements(command.mode, command.count, GL_UNSIGNED_INT,
                 reinterpret_cast<const void*>(command.firstIndex * sizeof(uint32_t)));
}

void ExecutePending() {
  if (recorder.pending.empty()) return;
  for (const Command& command : recorder.pending) Execute(command);
  recorder.pending.clear();
  recorder.pendingBytes = 0;
  ++recorder.changes;
}

void Submit(Command&& command) {
  if (recorder.recording) {
    recorder.pendingBytes += MemoryOf(command);
    if (recorder.pendingBytes <= kMostPendingBytes) return recorder.pending.push_back(std::move(command));
    Pipeline::Settle();
  }
  Execute(command);
  recorder.previousValid = false;
  ++recorder.changes;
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
  if (!(depth || color) || !GraphicsDevice::Open()) return;
  Command command;
  RenderTexture* const target = ChooseSurface(command);
  if (!target) return;
  command.clearMask = (depth ? GL_DEPTH_BUFFER_BIT : 0) | (color ? GL_COLOR_BUFFER_BIT : 0);
  command.background = background;
  NoteClear(*target, command);
  Submit(std::move(command));
}

void Pipeline::Draw(const DrawCall& call) {
  const DrawItem& item = call.item;
  if (!GraphicsDevice::Open() || item.subMesh < 0 || item.subMesh >= item.mesh->subMeshCount()) return;
  const auto count = static_cast<GLsizei>(item.mesh->data().subMeshes[item.subMesh].size());
  if (count == 0) return;
  ShaderProgram* const program = call.shader.Program(call.pass, item.material->keywords(), item.bones != nullptr);
  if (!program) return DrawAsError(call);

  Command command;
  command.program = program;
  // Preparing a texture may borrow the framebuffer, so the surface comes after the uniforms.
  program->Resolve(call, command.uniforms, command.textures);
  NoteReads(command.textures);
  RenderTexture* const target = ChooseSurface(command);
  if (!target || !item.mesh->Bind()) return;
  command.state = StateFor(call);
  command.vertexArray = item.mesh->vertexArray();
  command.meshVersion = item.mesh->version();
  command.reach.area = ReachOf(call, *program, command.viewport);
  command.mode = call.lines ? GL_LINES : GL_TRIANGLES;
  command.count = count;
  command.firstIndex = item.mesh->FirstIndex(item.subMesh);
  NoteWrite(*target);
  Submit(std::move(command));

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
  Forget();
  glFrontFace(GL_CW);
  glEnable(GL_SCISSOR_TEST);
  glDisable(GL_DITHER);
  // What shaders read of the arrays that a mesh lacks.
  glVertexAttrib3f(kNormalAttribute, 0, 1, 0);
  glVertexAttrib4f(kTangentAttribute, 1, 0, 0, 1);
  glVertexAttrib4f(kColorAttribute, 1, 1, 1, 1);
}

void Pipeline::BorrowFramebuffer(uint32_t framebuffer) {
  Settle();
  known.framebuffer = 0;
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

void Pipeline::CopyFramebuffer(uint32_t source, Viewport from, uint32_t destination, Viewport to) {
  // The window's own framebuffer is no target that a frame's commands could read.
  if (destination != 0) Invalidate();
  BorrowFramebuffer(destination);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
  glScissor(to.x, to.y, to.width, to.height);
  glBlitFramebuffer(from.x, from.y, from.x + from.width, from.y + from.height, to.x, to.y, to.x + to.width,
                    to.y + to.height, GL_COLOR_BUFFER_BIT, from == to ? GL_NEAREST : GL_LINEAR);
}

void Pipeline::BindForEditing(uint32_t texture, uint32_t target) {
  Invalidate();
  glActiveTexture(GL_TEXTURE0 + ShaderProgram::kMaxTextures);
  glBindTexture(target, texture);
}

void Pipeline::BeginFrame() {
  Settle();
  recorder.recording = true;
  recorder.repeatable = true;
}

void Pipeline::EndFrame() {
  if (!std::exchange(recorder.recording, false)) return;
  recorder.touched.clear();
  if (!keepsPictures) recorder.previousValid = false;
  if (recorder.repeatable && recorder.previousValid && recorder.pending == recorder.previous) {
    recorder.pending.clear();
    recorder.pendingBytes = 0;
    ++GraphicsDevice::stats().picturesKept;
    return;
  }
  const std::optional<Viewport> damage =
      recorder.repeatable && recorder.previousValid ? Damage(recorder.pending, recorder.previous) : std::nullopt;
  std::swap(recorder.previous, recorder.pending);
  recorder.pending.clear();
  recorder.pendingBytes = 0;
  // The scissor changes with the clip, and goes back after it.
  known.framebuffer = 0;
  recorder.clip = damage;
  for (const Command& command : recorder.previous) Execute(command);
  recorder.clip.reset();
  known.framebuffer = 0;
  ++recorder.changes;
  recorder.previousValid = recorder.repeatable;
}

void Pipeline::Settle() {
  if (!std::exchange(recorder.recording, false)) return;
  recorder.touched.clear();
  recorder.previousValid = false;
  // The frame before is no longer of use to this one.
  recorder.previous.clear();
  ExecutePending();
}

void Pipeline::Invalidate() {
  Settle();
  recorder.previousValid = false;
  ++recorder.changes;
}

void Pipeline::ChangingMesh(uint32_t vertexArray) {
  if (!recorder.recording) return;
  for (const Command& command : recorder.pending) {
    if (command.vertexArray == vertexArray) return Settle();
  }
}

void Pipeline::Forget() {
  const int64_t changes = recorder.changes;
  recorder = {};
  recorder.changes = changes + 1;
}

int64_t Pipeline::changes() { return recorder.changes; }

}  // namespace kelt
