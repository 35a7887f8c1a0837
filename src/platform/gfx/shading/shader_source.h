#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/gfx/shading/render_state.h"
#include "platform/gfx/shading/shader.h"

namespace kelt {

struct ShaderProperty {
  enum class Kind { Float, Vector, Texture };

  PropertyId id;
  Kind kind = Kind::Float;
  /// For a texture: whether a missing one is black rather than white.
  bool black = false;
};

class ShaderTags {
 public:
  void Set(std::string name, std::string value) { tags_.emplace(tags_.begin(), std::move(name), std::move(value)); }
  /// Empty when there is none.
  const std::string& Get(std::string_view name) const;

 private:
  std::vector<std::pair<std::string, std::string>> tags_;
};

/// The texts are GLSL with #line directives, so that the compiler counts the file's own lines.
struct ShaderPass {
  RenderState state;
  ShaderTags tags;
  std::string common;
  std::string vertex;
  std::string fragment;
};

/// A .shader file, taken apart.
struct ShaderSource {
  static constexpr size_t kMaxKeywords = 31;

  /// Throws an Error that starts with "file:line: ".
  static ShaderSource Parse(std::string_view text, std::string file);

  /// Puts the text that `read` gives in place of each @include, between @line directives that say where it is from.
  static std::string ExpandIncludes(std::string_view text, const std::string& file,
                                    const std::function<std::string(const std::string& reference)>& read);

  const ShaderProperty* FindProperty(PropertyId id) const;

  /// The shader's own file, then those that it includes. The compiler knows them by their index.
  std::vector<std::string> files;
  std::string name;
  int queue = RenderQueue::kGeometry;
  int lod = 0;
  std::string fallback;
  ShaderTags tags;
  std::vector<std::string> keywords;
  std::vector<ShaderProperty> properties;
  /// Of the floats and vectors, and of each texture's tiling.
  PropertyBlock defaults;
  std::vector<ShaderPass> passes;
};

}  // namespace kelt
