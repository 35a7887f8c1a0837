#pragma once

#include <cstdint>
#include <optional>

#include "platform/base/math/color.h"
#include "platform/gfx/renderers/drawable.h"
#include "platform/gfx/textures/render_texture.h"

namespace kelt {

class Shader;

struct Viewport {
  int x = 0, y = 0, width = 0, height = 0;

  bool operator==(const Viewport&) const = default;
};

/// Where drawing goes. By default, the whole screen.
struct Surface {
  /// Never set: the screen.
  Ref<RenderTexture> target;
  /// None: the whole target.
  std::optional<Viewport> viewport;
};

/// How world positions get onto the surface.
struct View {
  Matrix4x4 worldToCamera;
  Matrix4x4 projection;
};

/// What shaders learn of the camera that is rendering, also in its blits.
struct CameraFacts {
  Vector3 position;
  /// Near, far, aspect, and 1 for an orthographic camera.
  Vector4 planes = {0.3f, 1000, 1, 0};
};

/// One pass over one item.
struct DrawCall {
  const DrawItem& item;
  const View& view;
  Shader& shader;
  int pass = 0;
  int layer = 0;
  /// Goes over all other values.
  const PropertyBlock* extra = nullptr;
  bool lines = false;
  /// Ignores the pass's depth test, depth writing and culling.
  bool flat = false;
};

/// Issues draw calls, and remembers the device's state so that only changes reach the driver.
class Pipeline {
 public:
  /// The state that nested rendering puts back.
  struct Scope {
    Surface surface;
    CameraFacts camera;
  };

  static Scope& scope();
  static inline bool invertCulling = false;
  /// False draws every frame whole, even one that repeats the frame before, as a measure of drawing needs.
  static inline bool keepsPictures = true;

  /// The surface's target, which is empty once destroyed, and its viewport.
  static Ref<RenderTexture> target();
  static Viewport viewport();

  static void Clear(bool depth, bool color, Color background);
  /// A pass that does not compile is drawn with the error shader.
  static void Draw(const DrawCall& call);
  /// The triangle that covers clip space, with texture coordinates from 0 to 1 across the viewport.
  static Mesh& FullScreenTriangle();

  /// For a device that has just opened.
  static void Initialize();

  /// From here to `EndFrame`, clears and draws wait, so that a frame that repeats the one before can keep its
  /// picture instead of drawing it again.
  static void BeginFrame();
  static void EndFrame();
  /// Draws what waits, and lets the rest of the frame draw at once. Whatever reads the device, or uses it otherwise
  /// than to clear and draw, calls it first.
  static void Settle();
  /// As `Settle`, before a texture, mesh or target changes otherwise than by the frame's own commands, or goes.
  static void Invalidate();
  /// Before a mesh's buffers are filled again: commands keep the version of the mesh that they draw.
  static void ChangingMesh(uint32_t vertexArray);
  /// Drops what waits, for a device that closes.
  static void Forget();
  /// Rises whenever some picture may have changed.
  static int64_t changes();
  /// Binds a framebuffer for some other purpose than drawing.
  static void BorrowFramebuffer(uint32_t framebuffer);
  /// Copies at once, without waiting for the frame's end.
  static void CopyFramebuffer(uint32_t source, Viewport from, uint32_t destination, Viewport to);
  /// Binds a texture to a unit that no shader samples; `target` is GL_TEXTURE_2D unless it says otherwise.
  static void BindForEditing(uint32_t texture, uint32_t target = Texture::kPictureTarget);
};

/// Makes `surface` the active one, and stretches a part of the texture over it.
void CopyOverSurface(const Ref<Texture>& source, const Surface& surface, Rect part = {0, 0, 1, 1});

/// Puts the pipeline's scope back at the end of its own.
class PipelineGuard {
 public:
  PipelineGuard() = default;
  PipelineGuard(const PipelineGuard&) = delete;
  PipelineGuard& operator=(const PipelineGuard&) = delete;
  ~PipelineGuard() { Pipeline::scope() = saved_; }

 private:
  Pipeline::Scope saved_ = Pipeline::scope();
};

}  // namespace kelt
