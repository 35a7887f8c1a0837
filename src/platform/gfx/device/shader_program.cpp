/*
 * Builds a GLES 3 program from one pass of a shader source and feeds it the values of each draw
 * call. The constructor assembles, compiles and links both stages, then lists the active uniforms
 * and notes where each gets its value. For a draw, Resolve gathers values and textures from the
 * call, and SetUniforms sends those that changed; both walk uniforms_ in the same order, which is
 * what ties a value to its uniform. Resolve sends nothing, so a call can be resolved before it is
 * drawn.
 */
#include "platform/gfx/device/shader_program.h"

#include <GLES3/gl3.h>

#include "platform/base/error.h"
#include "platform/base/text.h"
#include "platform/gfx/device/builtin_uniforms.h"
#include "platform/gfx/device/pipeline.h"
#include "platform/gfx/shading/builtin_shaders.h"
#include "platform/gfx/shading/material.h"
#include "platform/gfx/shading/shader_source.h"
#include "platform/gfx/textures/render_texture.h"
#include "platform/gfx/textures/texture_2d.h"
#include "platform/gfx/textures/texture_3d.h"

namespace kelt {
namespace {

bool IsSampler(GLenum type) { return type == GL_SAMPLER_2D || type == GL_SAMPLER_3D; }

using Value = PropertyBlock::Value;

constexpr std::string_view kTexelSizeSuffix = "_TexelSize";
constexpr std::string_view kDefaultVertexStage =
    "void main() { gl_Position = ClipPosition(); vUV = aUV; vColor = aColor; }\n";

// A texture property named Noise yields a sampler2D Noise and the vec4 uniforms Noise_ST and
// Noise_TexelSize. FindUniforms recognises the last by the same suffix.
std::string DeclareProperties(const ShaderSource& source) {
  std::string code;
  for (const ShaderProperty& property : source.properties) {
    const std::string& name = property.id.name();
    code +=
        property.kind == ShaderProperty::Kind::Texture
            ? fmt::format("uniform sampler2D {0}; uniform vec4 {0}_ST, {0}{1};\n", name, kTexelSizeSuffix)
            : fmt::format("uniform {} {};\n", property.kind == ShaderProperty::Kind::Float ? "float" : "vec4", name);
  }
  return code;
}

// Drivers write "0:12(5): error: ..." or "ERROR: 0:12: ...", where 0 is the file and 12 the line.
std::string NameFile(const std::string& log, const std::vector<std::string>& files) {
  std::vector<std::string> lines = text::SplitLines(text::Trim(log));
  for (std::string& line : lines) {
    if (line.starts_with("ERROR: ")) line.erase(0, 7);
    const size_t colon = line.find(':');
    // With a.shader as file 0, "0:12(5): error" becomes "a.shader:12(5): error". A line with no
    // colon or no leading number gives -1, which as a size_t is beyond every index, so the first
    // file's name goes in front of the whole line instead.
    const size_t file = colon == line.npos ? -1 : text::ParseInt(line.substr(0, colon)).value_or(-1);
    line = file < files.size() ? files[file] + line.substr(colon) : files.front() + ": " + line;
  }
  return text::Join(lines, "\n");
}

std::string InfoLog(GLuint object, decltype(glGetShaderInfoLog)* read) {
  std::string log(4096, '\0');
  GLsizei length = 0;
  read(object, static_cast<GLsizei>(log.size()), &length, log.data());
  // The length leaves out the terminating zero, so this drops it and the unused rest. A longer log
  // is cut to the buffer.
  log.resize(length);
  return log;
}

void AttachStage(GLuint program, GLenum kind, const std::string& code, const std::vector<std::string>& files) {
  const GLuint stage = glCreateShader(kind);
  const char* const text = code.c_str();
  glShaderSource(stage, 1, &text, nullptr);
  glCompileShader(stage);
  glAttachShader(program, stage);
  // It lasts for as long as the program does.
  glDeleteShader(stage);
  GLint compiled = 0;
  glGetShaderiv(stage, GL_COMPILE_STATUS, &compiled);
  if (!compiled) Fail("{}", NameFile(InfoLog(stage, glGetShaderInfoLog), files));
}

// A texture that is empty or destroyed counts as not set.
const Value* Lookup(PropertyId id, const DrawCall& call) {
  // The first block with a usable value wins, from the call's extra values down to the shader's
  // defaults. An empty texture in one block does not hide a set one in a later block.
  for (const PropertyBlock* block : {call.extra, call.item.properties, &call.item.material->properties(),
                                     &std::as_const(Shader::globals()), &call.shader.source().defaults}) {
    const Value* const value = block ? block->Find(id) : nullptr;
    const auto* const texture = std::get_if<Ref<Texture>>(value);
    if (value && (!texture || *texture)) return value;
  }
  return nullptr;
}

// A 256 by 128 texture gives (1/256, 1/128, 256, 128). Without a texture all four are 1, so a
// shader that divides by them does not meet a zero.
Vector4 TexelSize(const Value* value) {
  const auto* const texture = std::get_if<Ref<Texture>>(value);
  if (!texture) return {1, 1, 1, 1};
  const auto width = static_cast<float>((*texture)->width());
  const auto height = static_cast<float>((*texture)->height());
  return {1 / width, 1 / height, width, height};
}

// A value of another type, such as a number where a texture is wanted, reads as T's default
// instead of throwing.
template <class T>
T As(const Value& value) {
  const T* const held = std::get_if<T>(&value);
  return held ? *held : T();
}

// A smaller uniform takes the leading components, so a float gets x. Samplers arrive here as
// GL_INT, with their unit in x.
void Send(GLint location, GLenum type, const Value& value) {
  const Vector4 v = As<Vector4>(value);
  switch (type) {
    case GL_FLOAT:
      return glUniform1f(location, v.x);
    case GL_FLOAT_VEC2:
      return glUniform2f(location, v.x, v.y);
    case GL_FLOAT_VEC3:
      return glUniform3f(location, v.x, v.y, v.z);
    case GL_FLOAT_VEC4:
      return glUniform4f(location, v.x, v.y, v.z, v.w);
    case GL_INT:
    case GL_BOOL:
      return glUniform1i(location, TruncateToInt(v.x));
    case GL_FLOAT_MAT4:
      return glUniformMatrix4fv(location, 1, GL_FALSE, As<Matrix4x4>(value).m);
  }
}

// Whether a pass puts each vertex where the model, view and projection matrices take it, and nowhere else.
bool PlacesVerticesPlainly(const ShaderPass& pass) {
  std::string code = pass.common + pass.vertex;
  std::erase_if(code, [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
  const auto count = [&](std::string_view word) {
    size_t found = 0;
    for (size_t at = code.find(word); at != code.npos; at = code.find(word, at + 1)) ++found;
    return found;
  };
  // An empty vertex stage is replaced by kDefaultVertexStage, which makes the one plain assignment
  // itself, so the shared code must not mention gl_Position at all. A #define anywhere answers no,
  // because a macro could hide a write.
  if (pass.vertex.empty()) return count("gl_Position") == 0 && count("#define") == 0;
  return count("gl_Position") == 1 && count("gl_Position=ClipPosition();") == 1 && count("#define") == 0;
}

}  // namespace

// If a stage does not compile or link, this throws: program_ is destroyed as a finished member,
// but ~ShaderProgram does not run.
ShaderProgram::ShaderProgram(const ShaderSource& source, int pass, const std::string& defines)
    : program_(DeviceObject::Kind::Program) {
  const ShaderPass& code = source.passes[pass];
  const auto stage = [&](std::string_view name, std::string_view body) {
    // GLSL ES wants #version on the first line. The defines come before the prelude and the shared
    // code so that both can test them, and VERTEX or FRAGMENT tells the common text which stage it
    // is in.
    return fmt::format("#version 300 es\n#define {}\n{}{}{}{}{}", name, defines, ShaderPrelude(),
                       DeclareProperties(source), code.common, body);
  };
  AttachStage(name(), GL_VERTEX_SHADER, stage("VERTEX", code.vertex.empty() ? kDefaultVertexStage : code.vertex),
              source.files);
  AttachStage(name(), GL_FRAGMENT_SHADER, stage("FRAGMENT", code.fragment), source.files);
  glLinkProgram(name());
  GLint linked = 0;
  glGetProgramiv(name(), GL_LINK_STATUS, &linked);
  if (!linked) Fail("{}", NameFile(InfoLog(name(), glGetProgramInfoLog), source.files));
  FindUniforms(source);
  placesVerticesPlainly_ = PlacesVerticesPlainly(code);
}

void ShaderProgram::FindUniforms(const ShaderSource& source) {
  GLint count = 0;
  glGetProgramiv(name(), GL_ACTIVE_UNIFORMS, &count);
  int textures = 0;
  for (GLint i = 0; i < count; ++i) {
    char buffer[256];
    GLint size = 0;
    Uniform uniform;
    glGetActiveUniform(name(), i, sizeof buffer, nullptr, &size, &uniform.type, buffer);
    const std::string_view label = buffer;
    uniform.id = label;
    uniform.location = glGetUniformLocation(name(), buffer);
    uniform.compute = FindBuiltinUniform(label);
    // Noise_TexelSize gets the id of Noise, whose size ValueOf then works out.
    if (label.ends_with(kTexelSizeSuffix)) uniform.sizeOf = label.substr(0, label.size() - kTexelSizeSuffix.size());
    if (IsSampler(uniform.type)) {
      // Units run from 0 to 15, so the seventeenth sampler is the one that throws.
      if (textures == kMaxTextures) Fail("{}: more than {} textures", source.files.front(), kMaxTextures);
      uniform.textureUnit = textures++;
      const ShaderProperty* const declared = source.FindProperty(uniform.id);
      uniform.blackWhenMissing = !declared || declared->black;
    }
    // No number equals this, so the first value is always sent.
    uniform.sent = Ref<Texture>();
    uniforms_.push_back(std::move(uniform));
  }
}

// Commands that use the program may still wait to be drawn.
ShaderProgram::~ShaderProgram() { Pipeline::Invalidate(); }

// Both vectors are emptied first, so a caller can reuse them. Entry n of the textures belongs to
// unit n, because FindUniforms numbered the samplers in this same order; the value of a sampler is
// that number.
void ShaderProgram::Resolve(const DrawCall& call, std::vector<Value>& values, std::vector<TextureBinding>& textures) {
  values.clear();
  values.reserve(uniforms_.size());
  textures.clear();
  for (const Uniform& uniform : uniforms_) {
    Value value = ValueOf(uniform, call);
    if (IsSampler(uniform.type)) {
      textures.push_back(ReadyTexture(uniform, value));
      value = Vector4{static_cast<float>(uniform.textureUnit)};
    }
    values.push_back(std::move(value));
  }
}

void ShaderProgram::SetUniforms(const std::vector<Value>& values) {
  for (size_t i = 0; i < uniforms_.size() && i < values.size(); ++i) {
    Uniform& uniform = uniforms_[i];
    // GL keeps uniform values in each program, so what was sent still holds after other programs
    // have been in use.
    if (values[i] == uniform.sent) continue;
    Send(uniform.location, IsSampler(uniform.type) ? GL_INT : uniform.type, values[i]);
    uniform.sent = values[i];
  }
}

// A built-in uniform comes before a property of the same name, so a material cannot replace it. A
// texel size is derived from its texture, not looked up under its own name.
Value ShaderProgram::ValueOf(const Uniform& uniform, const DrawCall& call) {
  if (uniform.compute) return uniform.compute(call);
  if (uniform.sizeOf != PropertyId()) return TexelSize(Lookup(uniform.sizeOf, call));
  const Value* const value = Lookup(uniform.id, call);
  return value ? *value : Value();
}

// Compares with Pipeline::target(), so the surface that the call draws to has to be the active one
// when Resolve runs.
TextureBinding ShaderProgram::ReadyTexture(const Uniform& uniform, const Value& value) {
  const auto texture = As<Ref<Texture>>(value);
  // Preparing a texture binds it for editing on a unit of its own; the sampler's unit is bound when the call is drawn.
  if (uniform.type == GL_SAMPLER_3D) {
    // A missing block, or a texture of another kind, leaves the sampler without one: it reads black.
    const Ref<Texture3D> block = texture.As<Texture3D>();
    return {GL_TEXTURE_3D, block ? block->Prepare() : 0};
  }
  // Sampling the target that is being drawn into is undefined, and a block cannot be read as a picture.
  GLuint name = texture && texture != Pipeline::target() && !texture.As<Texture3D>() ? texture->Prepare() : 0;
  // Also reached when Prepare gives 0. The binding then names no render texture, as the draw reads
  // none.
  if (name == 0)
    return {GL_TEXTURE_2D, (uniform.blackWhenMissing ? Texture2D::Black() : Texture2D::White())->Prepare()};
  return {GL_TEXTURE_2D, name, texture.As<RenderTexture>().get()};
}

}  // namespace kelt
