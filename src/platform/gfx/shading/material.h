#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/shading/shader.h"

namespace kelt {

/// A shader with values for its properties: `New<Material>(shader)`. Any property may be set, declared or not; one that
/// is not set reads as the shader's default. Without a usable shader, a material draws magenta.
class Material final : public Asset {
 public:
  /// Named after the shader.
  explicit Material(const Ref<Shader>& shader);
  /// Finds its shader by name when it is first needed, and again when that has been unloaded.
  explicit Material(std::string_view shaderName);

  /// Lit and white; shared.
  static Ref<Material> Default();

  /// A copy under the same name.
  Ref<Material> Clone() const;

  Ref<Shader> shader() const;
  /// Keeps the values and keywords, and takes the new shader's queue.
  void SetShader(const Ref<Shader>& shader);
  int passCount() const;
  /// The shader's tag; empty when there is none.
  std::string GetTag(std::string_view tag) const;

  int renderQueue() const;
  /// RenderQueue::kFromShader goes back to the shader's.
  void SetRenderQueue(int queue) { renderQueue_ = queue; }

  /// Whether the shader declares it.
  bool HasProperty(PropertyId id) const;
  void SetFloat(PropertyId id, float value) { properties_.SetFloat(id, value); }
  void SetVector(PropertyId id, Vector4 value) { properties_.SetVector(id, value); }
  void SetColor(PropertyId id, Color value) { properties_.SetColor(id, value); }
  void SetMatrix(PropertyId id, const Matrix4x4& value) { properties_.SetMatrix(id, value); }
  void SetTexture(PropertyId id, const Ref<Texture>& value) { properties_.SetTexture(id, value); }
  float GetFloat(PropertyId id) const { return Holder(id).GetFloat(id); }
  Vector4 GetVector(PropertyId id) const { return Holder(id).GetVector(id); }
  Color GetColor(PropertyId id) const { return Holder(id).GetColor(id); }
  Matrix4x4 GetMatrix(PropertyId id) const { return properties_.GetMatrix(id); }
  Ref<Texture> GetTexture(PropertyId id) const { return properties_.GetTexture(id); }

  /// A texture's tiling, which the shader sees as the vector "<texture>_ST": scale, then offset.
  Vector2 GetTextureScale(PropertyId texture) const;
  Vector2 GetTextureOffset(PropertyId texture) const;
  void SetTextureScale(PropertyId texture, Vector2 scale);
  void SetTextureOffset(PropertyId texture, Vector2 offset);

  // "_Color" and "_MainTex".
  Color color() const { return GetColor("_Color"); }
  void SetMainColor(Color color) { SetColor("_Color", color); }
  Ref<Texture> mainTexture() const { return GetTexture("_MainTex"); }
  void SetMainTexture(const Ref<Texture>& texture) { SetTexture("_MainTex", texture); }
  Vector2 mainTextureScale() const { return GetTextureScale("_MainTex"); }
  void SetMainTextureScale(Vector2 scale) { SetTextureScale("_MainTex", scale); }
  Vector2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
  void SetMainTextureOffset(Vector2 offset) { SetTextureOffset("_MainTex", offset); }

  void EnableKeyword(std::string_view keyword);
  void DisableKeyword(std::string_view keyword);
  bool IsKeywordEnabled(std::string_view keyword) const;
  const std::vector<std::string>& keywords() const { return keywords_; }

  const PropertyBlock& properties() const { return properties_; }

  /// For the device: the shader to draw with, after fallbacks. It is the error shader, with one logged error, when
  /// there is none that works.
  Shader& ShaderForDrawing();

 private:
  friend class Renderer;

  void Dispose() override;
  const PropertyBlock& Holder(PropertyId id) const;
  Vector4 Tiling(PropertyId texture) const;

  mutable Ref<Shader> shader_;
  std::string shaderName_;
  PropertyBlock properties_;
  std::vector<std::string> keywords_;
  int renderQueue_ = RenderQueue::kFromShader;
  // The instance id of the renderer whose own copy this is.
  int copyOwner_ = 0;
  bool reportedMissingShader_ = false;
};

}  // namespace kelt
