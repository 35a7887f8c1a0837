#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/shading/property_block.h"

namespace kelt {

class RenderTexture;
struct DrawCall;
struct ShaderSource;

/// A texture as a draw samples it.
struct TextureBinding {
  uint32_t target = 0;
  uint32_t name = 0;
  /// When the texture is one that frames draw into.
  const RenderTexture* renderTexture = nullptr;

  bool operator==(const TextureBinding&) const = default;
};

/// One pass of a shader, compiled with one set of keywords.
class ShaderProgram {
 public:
  static constexpr int kMaxTextures = 16;

  /// `defines` is GLSL that goes before all else. Throws, with the source's file and line, when it does not compile.
  ShaderProgram(const ShaderSource& source, int pass, const std::string& defines);

  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;
  ~ShaderProgram();

  uint32_t name() const { return program_.name(); }
  /// Whether the program puts each vertex where the model, view and projection matrices take it, and nowhere else.
  bool placesVerticesPlainly() const { return placesVerticesPlainly_; }
  /// The value of each uniform for the call, in the program's order, and the texture of each unit. Textures are made
  /// ready for sampling on the way.
  void Resolve(const DrawCall& call, std::vector<PropertyBlock::Value>& values, std::vector<TextureBinding>& textures);
  /// Sends what `Resolve` gave, where it differs from what the program holds. The program must be in use.
  void SetUniforms(const std::vector<PropertyBlock::Value>& values);

 private:
  struct Uniform {
    PropertyId id;
    int location = -1;
    uint32_t type = 0;
    /// For one of Kelt's own uniforms.
    PropertyBlock::Value (*compute)(const DrawCall&) = nullptr;
    /// For "<texture>_TexelSize", the texture's id.
    PropertyId sizeOf;
    int textureUnit = 0;
    bool blackWhenMissing = true;
    /// What the program holds, so that a value is sent only when it changes.
    PropertyBlock::Value sent;
  };

  void FindUniforms(const ShaderSource& source);
  static PropertyBlock::Value ValueOf(const Uniform& uniform, const DrawCall& call);
  static TextureBinding ReadyTexture(const Uniform& uniform, const PropertyBlock::Value& value);

  DeviceObject program_;
  std::vector<Uniform> uniforms_;
  bool placesVerticesPlainly_ = false;
};

}  // namespace kelt
