#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/shading/property_block.h"

namespace kelt {

class ShaderProgram;
struct ShaderSource;

/// Lower queues draw first. Up to kLastOpaque things draw front to back, and after it back to front.
struct RenderQueue {
  static constexpr int kFromShader = -1;
  static constexpr int kBackground = 1000;
  static constexpr int kGeometry = 2000;
  static constexpr int kAlphaTest = 2450;
  static constexpr int kLastOpaque = 2500;
  static constexpr int kTransparent = 3000;
  static constexpr int kOverlay = 4000;
};

/// The passes, properties and tags of one .shader file; docs/content/shaders.md gives the form. Each combination of
/// keywords is compiled when it is first drawn.
class Shader final : public Asset {
 public:
  // The built-in shaders. Those that draw objects have "_MainTex" and "_Color", and multiply by the vertex colour.
  static constexpr std::string_view kUnlit = "Kelt/Unlit";
  static constexpr std::string_view kLit = "Kelt/Lit";
  static constexpr std::string_view kTransparent = "Kelt/Transparent";
  static constexpr std::string_view kParticles = "Kelt/Particles";
  static constexpr std::string_view kParticlesAdditive = "Kelt/ParticlesAdditive";
  static constexpr std::string_view kSkyBox = "Kelt/SkyBox";
  static constexpr std::string_view kProjector = "Kelt/Projector";
  static constexpr std::string_view kBlit = "Kelt/Blit";
  static constexpr std::string_view kError = "Kelt/Error";

  /// Throws, naming `file` and the line, for a malformed directive. The GLSL is not looked at yet.
  explicit Shader(std::string_view text, std::string file = "shader");
  ~Shader() override;

  /// The newest living shader of that name; empty when there is none.
  static Ref<Shader> Find(std::string_view name);
  /// Compiles every living shader without keywords, so that its first use does not stall a frame.
  static void WarmupAll();

  /// Values for every shader. A material's own come first.
  static PropertyBlock& globals();
  static void EnableKeyword(std::string_view keyword);
  static void DisableKeyword(std::string_view keyword);
  static bool IsKeywordEnabled(std::string_view keyword);
  /// A shader whose level of detail is above this is replaced by its fallback.
  static int globalMaximumLOD;

  /// The name is the one that the source gives, and stays.
  void SetName(std::string) override {}
  /// Compiles the passes. False, after a logged error with the file and line, when one does not compile.
  bool isSupported();
  int renderQueue() const;
  int passCount() const;
  /// Empty when the shader has no such tag.
  const std::string& GetTag(std::string_view tag) const;

  const ShaderSource& source() const { return *source_; }
  /// For the device. Null when it does not compile.
  ShaderProgram* Program(int pass, const std::vector<std::string>& materialKeywords, bool skinned);

 private:
  struct Variant;

  void Dispose() override;

  std::unique_ptr<ShaderSource> source_;
  std::vector<Variant> variants_;
};

}  // namespace kelt
