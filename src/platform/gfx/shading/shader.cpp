/*
 * Keeps the living shaders by name and compiles their passes on demand. The constructor parses the
 * text and registers the shader, and Dispose takes it out again. Program turns the enabled
 * keywords and the skinned flag into a bit mask, looks for a variant with that pass and mask, and
 * compiles one only when there is none. The global keywords are shared by all shaders and count in
 * each lookup.
 */
#include "platform/gfx/shading/shader.h"

#include <limits>
#include <map>

#include "platform/base/error.h"
#include "platform/base/log.h"
#include "platform/gfx/device/graphics_device.h"
#include "platform/gfx/device/shader_program.h"
#include "platform/gfx/shading/builtin_shaders.h"
#include "platform/gfx/shading/keywords.h"
#include "platform/gfx/shading/shader_source.h"

namespace kelt {
namespace {

// Keywords take bits 0 to 30, which leaves bit 31 for skinning.
constexpr uint32_t kSkinnedBit = 1u << ShaderSource::kMaxKeywords;

std::vector<std::string> globalKeywords;

// The living shaders of each name, oldest first.
std::map<std::string, std::vector<Shader*>, std::less<>>& ShadersByName() {
  // The map is never destroyed, so shaders that go during shutdown can still reach it.
  static auto& shaders = *new std::map<std::string, std::vector<Shader*>, std::less<>>();
  return shaders;
}

// Bit i stands for source.keywords[i]: with keywords A and B, a mask of 2 gives only "#define B
// 1".
std::string Defines(const ShaderSource& source, uint32_t keywords) {
  std::string defines = keywords & kSkinnedBit ? "#define KELT_SKINNED\n" : "";
  for (size_t i = 0; i < source.keywords.size(); ++i) {
    if (keywords >> i & 1) defines += "#define " + source.keywords[i] + " 1\n";
  }
  return defines;
}

}  // namespace

struct Shader::Variant {
  int pass;
  uint32_t keywords;
  uint16_t deviceGeneration;
  /// Null when it did not compile.
  std::unique_ptr<ShaderProgram> program;
};

int Shader::globalMaximumLOD = std::numeric_limits<int>::max();

Shader::Shader(std::string_view text, std::string file)
    : source_(std::make_unique<ShaderSource>(ShaderSource::Parse(text, std::move(file)))) {
  // Shader's own SetName does nothing, so the base's is called. Dispose relies on the name staying
  // the same to find the right list.
  Object::SetName(source_->name);
  ShadersByName()[name()].push_back(this);
}

Shader::~Shader() = default;

void Shader::Dispose() {
  // This can leave an empty list under the name, which Find treats like a missing one.
  std::erase(ShadersByName()[name()], this);
  variants_.clear();
}

Ref<Shader> Shader::Find(std::string_view name) {
  const auto found = ShadersByName().find(name);
  if (found == ShadersByName().end() || found->second.empty()) return BuiltinShader(name);
  return found->second.back();
}

void Shader::WarmupAll() {
  for (const Ref<Shader>& shader : Objects::All<Shader>()) shader->isSupported();
}

PropertyBlock& Shader::globals() {
  static PropertyBlock values;
  return values;
}

void Shader::EnableKeyword(std::string_view keyword) { SetKeyword(globalKeywords, keyword, true); }
void Shader::DisableKeyword(std::string_view keyword) { SetKeyword(globalKeywords, keyword, false); }
bool Shader::IsKeywordEnabled(std::string_view keyword) { return HasKeyword(globalKeywords, keyword); }

// Enabled global keywords take part here too. The first pass without a program ends the loop, and
// so does a device that does not open.
bool Shader::isSupported() {
  for (int pass = 0; pass < passCount(); ++pass) {
    if (!Program(pass, {}, false)) return false;
  }
  return true;
}

int Shader::renderQueue() const { return source_->queue; }
int Shader::passCount() const { return static_cast<int>(source_->passes.size()); }
const std::string& Shader::GetTag(std::string_view tag) const { return source_->tags.Get(tag); }

ShaderProgram* Shader::Program(int pass, const std::vector<std::string>& materialKeywords, bool skinned) {
  if (!GraphicsDevice::Open()) return nullptr;
  // Looking at the first variant is enough: the list is emptied before a variant of a new
  // generation joins it, so all share one.
  if (!variants_.empty() && variants_.front().deviceGeneration != GraphicsDevice::generation()) variants_.clear();

  uint32_t keywords = skinned ? kSkinnedBit : 0;
  for (size_t i = 0; i < source_->keywords.size(); ++i) {
    const std::string& keyword = source_->keywords[i];
    if (HasKeyword(materialKeywords, keyword) || IsKeywordEnabled(keyword)) keywords |= 1u << i;
  }
  for (const Variant& variant : variants_) {
    if (variant.pass == pass && variant.keywords == keywords) return variant.program.get();
  }

  // The entry is added before compiling, so a failure stays as a null program and is not compiled
  // and logged again at each draw. Callers get the program's own address, which holds when the
  // vector grows but not after it is cleared.
  Variant& variant = variants_.emplace_back(Variant{pass, keywords, GraphicsDevice::generation()});
  try {
    variant.program = std::make_unique<ShaderProgram>(*source_, pass, Defines(*source_, keywords));
  } catch (const Error& error) {
    Log::Error("Shader \"{}\" does not compile: {}", name(), error.what());
  }
  return variant.program.get();
}

}  // namespace kelt
