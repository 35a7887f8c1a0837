#pragma once

#include <string>
#include <vector>

#include "platform/gfx/device/pipeline.h"

namespace kelt {

class Projector;

/// A shader that draws objects in place of their own; see `Camera::RenderWithShader`.
struct ShaderReplacement {
  Ref<Shader> shader;
  std::string tag;
};

/// What one camera sees, in the order to draw it. Nothing may be rendered between `Collect` and the last drawing.
class DrawList {
 public:
  void Collect(const Camera& camera, const View& view, const ShaderReplacement& replacement);
  /// Collects only the opaque renderers whose `castShadows` is on and whose layer is in the mask, as the view sees
  /// them, for drawing into a shadow map with the replacement.
  void CollectShadowCasters(const Camera& camera, const View& view, int layerMask,
                            const ShaderReplacement& replacement);

  void DrawOpaque() const;
  /// Draws, as another view sees them, the opaque objects whose boxes it can see. The view must see nothing that the
  /// collecting one does not, as one shadow cascade of those that were collected together.
  void DrawOpaqueWithin(const View& view) const;
  void DrawTransparent() const;
  /// Whether an opaque item moved since the frame before; see `DrawItem::moved`.
  bool anyOpaqueMoved() const;
  /// Draws the opaque items that moved with `shader` in place of their own, and `values` over theirs.
  void DrawOpaqueMoved(Shader& shader, const PropertyBlock& values) const;
  /// Draws the opaque objects inside the projector's frustum with its material.
  void DrawProjection(const Projector& projector) const;

 private:
  struct Entry {
    size_t item;
    Shader* shader;
    int queue;
    int sortingOrder;
    /// Negative for what is transparent, so that one rising order serves both.
    float distance;
    Bounds bounds;
    int layer;
  };

  void CollectVisible(const Camera& camera, const View& view, int layerMask, bool castersOnly,
                      const ShaderReplacement& replacement);
  void AddEntries(size_t firstItem, const Bounds& bounds, int layer);
  void Draw(const Entry& entry, const View& view) const;

  View view_;
  ShaderReplacement replacement_;
  std::vector<Drawable*> visible_;
  std::vector<DrawItem> items_;
  std::vector<Entry> opaque_;
  std::vector<Entry> transparent_;
};

}  // namespace kelt
