#pragma once

#include <string>
#include <variant>
#include <vector>

#include "platform/gfx/shading/material.h"
#include "platform/gfx/textures/render_texture.h"

namespace kelt {

/// A shader, with the values to draw it with.
struct PropertySheet {
  Ref<Material> material;
  PropertyBlock properties;
};

/// Names a target: a texture, a command buffer's temporary, or (by default) none.
struct RenderTargetId {
  RenderTargetId() = default;
  RenderTargetId(const Ref<RenderTexture>& target) : texture(target) {}
  RenderTargetId(PropertyId temporary) : name(temporary) {}

  bool operator==(const RenderTargetId&) const = default;

  Ref<RenderTexture> texture;
  PropertyId name;
};

/// Drawing that is recorded now and carried out later.
class CommandBuffer {
 public:
  /// Takes a pooled target, which is also the global texture of that name until it is released.
  struct GetTemporary {
    PropertyId name;
    int width, height, depth;
    RenderTextureFormat format;
    FilterMode filter;
  };
  struct ReleaseTemporary {
    PropertyId name;
  };
  struct SetTexture {
    PropertyId name;
    RenderTargetId target;
  };
  /// Holds the sheet as it was when the command was recorded.
  struct Blit {
    RenderTargetId source, destination;
    PropertySheet sheet;
    int pass;
  };
  /// Names what lies between a beginning and an end in error messages.
  struct Sample {
    std::string name;
    bool begins;
  };
  using Command = std::variant<GetTemporary, ReleaseTemporary, SetTexture, Blit, Sample>;

  void GetTemporaryRT(PropertyId name, int width, int height, int depth, FilterMode filter, RenderTextureFormat format);
  void ReleaseTemporaryRT(PropertyId name);
  void SetGlobalTexture(PropertyId name, const RenderTargetId& target);
  /// Draws one triangle with the corners (-1, -1), (-1, 3) and (3, -1), in that order, without clearing. The shader
  /// sees the source as "_MainTex".
  void BlitFullscreenTriangle(const RenderTargetId& source, const RenderTargetId& destination,
                              const PropertySheet& sheet, int pass);
  void BeginSample(std::string name);
  void EndSample(std::string name);

  const std::vector<Command>& commands() const { return commands_; }
  void Clear() { commands_.clear(); }
  /// Temporaries that are still held at the end are released. Throws for a name that is not held.
  void Execute() const;

 private:
  std::vector<Command> commands_;
};

}  // namespace kelt
