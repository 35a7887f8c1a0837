#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/shading/property_block.h"

namespace kelt {

struct DrawCall;
struct ShaderSource;

/// One pass of a shader, compiled with one set of keywords.
class ShaderProgram {
 public:
  static constexpr int kMaxTextures = 16;

  /// `defines` is GLSL that goes before all else. Throws, with the source's file and line, when it does not compile.
  ShaderProgram(const ShaderSource& source, int pass, const std::string& defines);

  uint32_t name() const { return program_.name(); }
  /// The program must be in use.
  void SetUniforms(const DrawCall& call);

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
  static void BindTexture(const Uniform& uniform, const PropertyBlock::Value& value);

  DeviceObject program_;
  std::vector<Uniform> uniforms_;
};

}  // namespace kelt
