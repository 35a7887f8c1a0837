#pragma once

#include <cstdint>
#include <span>

#include "platform/base/math/color.h"
#include "platform/base/math/matrix.h"
#include "platform/reflect/ref.h"

namespace kelt {

class Material;
class Mesh;
class PropertyBlock;
class RenderTexture;
class Texture;

/// Adds the asset formats and built-in assets, and puts the cameras into the frame. No device is opened until something
/// is drawn. Calling it again does nothing.
void InstallGraphics();

enum class Primitive { Triangles, Quads, Lines };

struct ImmediateVertex {
  Vector3 position;
  Vector2 uv;
  Color color = Color::White();
};

/// Running totals since the start.
struct GraphicsStats {
  int64_t drawCalls = 0;
  int64_t triangles = 0;
  int64_t deviceObjectsCreated = 0;
  /// Copies of texels from memory into textures: one for each texture, or run of its rows, sent to the device.
  int64_t textureUploads = 0;
  /// Frames whose commands were those of the frame before, so that its picture was kept rather than drawn again.
  int64_t picturesKept = 0;
};

/// Drawing at once, outside a camera's own list. Wherever a target is asked for, an empty one means the screen. What
/// cannot be drawn is a logged error.
class Graphics {
 public:
  static constexpr int kAllPasses = -1;

  /// False when this machine offers no OpenGL ES 3.0. Asking opens the device.
  static bool supportsImageEffects();
  static bool supportsDepthTextures() { return supportsImageEffects(); }

  /// Where immediate drawing goes: in a camera's `AfterRender`, that camera's picture; after the cameras, the screen.
  static Ref<RenderTexture> activeTarget();
  /// The viewport becomes the whole target.
  static void SetActiveTarget(const Ref<RenderTexture>& target);
  static void Clear(bool depth, bool color, Color background = Color::Clear());

  /// Fills `destination`, which becomes the active target. The material sees the source, which may be empty, as
  /// "_MainTex". Depth testing and culling are off; blending is the pass's own.
  static void Blit(const Ref<Texture>& source, const Ref<RenderTexture>& destination);
  static void Blit(const Ref<Texture>& source, const Ref<RenderTexture>& destination, const Ref<Material>& material,
                   int pass = kAllPasses, const PropertyBlock* properties = nullptr);

  /// Maps x and y from 0 to 1 onto the viewport, in front of everything. A shader is free to use z as data.
  static Matrix4x4 UnitProjection();
  /// Draws to the active target. `projection` takes positions to clip space.
  static void DrawImmediate(const Ref<Material>& material, int pass, Primitive primitive,
                            std::span<const ImmediateVertex> vertices, const Matrix4x4& projection = UnitProjection());
  static void DrawMeshNow(const Ref<Mesh>& mesh, int subMesh, const Ref<Material>& material,
                          const Matrix4x4& projection, const PropertyBlock* properties = nullptr);
  /// One quad over the viewport, with texture coordinates from 0 to 1.
  static void DrawFullScreenQuad(const Ref<Material>& material, int pass = 0, Color color = Color::White(),
                                 float z = 0);

  /// Swaps front and back faces, for drawing through a mirror.
  static bool invertCulling();
  static void SetInvertCulling(bool invert);

  static const GraphicsStats& stats();
};

}  // namespace kelt
