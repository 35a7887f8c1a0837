/*
 * Decides which shader a material draws with and where its values come from. The shader is held by
 * reference and by name, and `shader()` finds it again by name when the reference is empty;
 * methods call it first and then use `shader_`. Values set on the material win over the shader's
 * defaults.
 */
#include "platform/gfx/shading/material.h"

#include "platform/base/log.h"
#include "platform/gfx/shading/builtin_shaders.h"
#include "platform/gfx/shading/keywords.h"
#include "platform/gfx/shading/shader_source.h"
#include "platform/gfx/shared_asset.h"

namespace kelt {
namespace {

// Fallbacks may form a ring.
constexpr int kMaxFallbacks = 8;

// "_MainTex" gives "_MainTex_ST", which the built-in shaders pass to `Tile`.
PropertyId TilingOf(PropertyId texture) { return texture.name() + "_ST"; }

}  // namespace

Material::Material(const Ref<Shader>& shader) {
  SetShader(shader);
  SetName(shaderName_);
}

Material::Material(std::string_view shaderName) : shaderName_(shaderName) { SetName(shaderName_); }

Ref<Material> Material::Default() {
  static Ref<Material> material;
  return SharedAsset(material, "Default-Material", [] { return New<Material>(Shader::kLit); });
}

Ref<Material> Material::Clone() const {
  // The copy starts without an owner and may log a missing shader anew.
  const Ref<Material> copy = New<Material>(shaderName_);
  copy->SetName(name());
  copy->shader_ = shader_;
  copy->properties_ = properties_;
  copy->keywords_ = keywords_;
  copy->renderQueue_ = renderQueue_;
  return copy;
}

void Material::Dispose() {
  shader_ = nullptr;
  properties_.Clear();
}

Ref<Shader> Material::shader() const {
  // A failed search leaves the reference empty, so the next call searches again and can find a
  // shader loaded since.
  if (!shader_ && !shaderName_.empty()) shader_ = Shader::Find(shaderName_);
  return shader_;
}

void Material::SetShader(const Ref<Shader>& shader) {
  shader_ = shader;
  // Without clearing the name too, `shader()` would bring the old shader back after a null was
  // set.
  shaderName_ = shader ? shader->name() : "";
  renderQueue_ = RenderQueue::kFromShader;
  reportedMissingShader_ = false;
}

int Material::passCount() const { return shader() ? shader_->passCount() : 0; }
std::string Material::GetTag(std::string_view tag) const { return shader() ? shader_->GetTag(tag) : ""; }
bool Material::HasProperty(PropertyId id) const { return shader() && shader_->source().FindProperty(id); }

int Material::renderQueue() const {
  if (renderQueue_ != RenderQueue::kFromShader) return renderQueue_;
  return shader() ? shader_->renderQueue() : RenderQueue::kGeometry;
}

const PropertyBlock& Material::Holder(PropertyId id) const {
  return properties_.Has(id) || !shader() ? properties_ : shader_->source().defaults;
}

Vector4 Material::Tiling(PropertyId texture) const {
  const PropertyId id = TilingOf(texture);
  return properties_.Has(id) ? properties_.GetVector(id) : Vector4{1, 1, 0, 0};
}

Vector2 Material::GetTextureScale(PropertyId texture) const { return Tiling(texture).xyz().xy(); }

Vector2 Material::GetTextureOffset(PropertyId texture) const {
  const Vector4 tiling = Tiling(texture);
  return {tiling.z, tiling.w};
}

void Material::SetTextureScale(PropertyId texture, Vector2 scale) {
  const Vector4 tiling = Tiling(texture);
  SetVector(TilingOf(texture), {scale.x, scale.y, tiling.z, tiling.w});
}

void Material::SetTextureOffset(PropertyId texture, Vector2 offset) {
  // Scale and offset share one vector, so the other half is read first: an offset of (0.5, 0) on
  // an untouched texture stores (1, 1, 0.5, 0).
  const Vector4 tiling = Tiling(texture);
  SetVector(TilingOf(texture), {tiling.x, tiling.y, offset.x, offset.y});
}

void Material::EnableKeyword(std::string_view keyword) { SetKeyword(keywords_, keyword, true); }
void Material::DisableKeyword(std::string_view keyword) { SetKeyword(keywords_, keyword, false); }
bool Material::IsKeywordEnabled(std::string_view keyword) const { return HasKeyword(keywords_, keyword); }

Shader& Material::ShaderForDrawing() {
  Ref<Shader> candidate = shader();
  // The limit counts the material's own shader, so at most seven fallbacks are tried.
  for (int i = 0; candidate && i < kMaxFallbacks; ++i) {
    const ShaderSource& source = candidate->source();
    // Without a fallback, too much detail is better than nothing to see.
    const bool tooDetailed = source.lod > Shader::globalMaximumLOD && !source.fallback.empty();
    // With a maximum of 300, a supported shader of level 400 still gives way to its fallback, if
    // it names one.
    if (!tooDetailed && candidate->isSupported()) return *candidate;
    candidate = Shader::Find(source.fallback);
  }
  // Logs once, not on each draw, until `SetShader` resets the flag.
  if (!std::exchange(reportedMissingShader_, true)) {
    Log::Error("Material \"{}\" cannot be drawn: its shader \"{}\" is {}", name(), shaderName_,
               shader_ ? "not supported" : "missing");
  }
  return *BuiltinShader(Shader::kError);
}

}  // namespace kelt
