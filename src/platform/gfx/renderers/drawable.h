#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/math/geometry.h"
#include "platform/base/math/matrix.h"

namespace kelt {

class Camera;
class Material;
class Mesh;
class PropertyBlock;
class Texture;

/// One sub-mesh with one material. What it points to must last until the camera has finished.
struct DrawItem {
  Mesh* mesh = nullptr;
  int subMesh = 0;
  Material* material = nullptr;
  Matrix4x4 localToWorld;
  /// Goes over the material's values.
  const PropertyBlock* properties = nullptr;
  /// Within one render queue, lower orders draw first, whatever their distance. Items that tie in queue, order and
  /// distance draw in the order they were added.
  int sortingOrder = 0;
  /// The skinning matrices, for a skinned mesh.
  Texture* bones = nullptr;
  int lightmapIndex = -1;
  Vector4 lightmapScaleOffset = {1, 1, 0, 0};
  /// False keeps the shadows of the engine's lights off it.
  bool receivesShadows = true;
  /// Whether it or its bones moved since the frame before, and where it and they were then. Only what moved is drawn
  /// into a camera's motion vectors; the camera's own motion tells where the rest was.
  bool moved = false;
  Matrix4x4 previousLocalToWorld;
  Texture* previousBones = nullptr;
};

/// Something that cameras draw. A Renderer is one; so is whatever draws meshes without being a renderer, such as a UI
/// panel. Drawables are kept in a tree of boxes, so those out of view cost a frame nothing.
class Drawable {
 public:
  Drawable(const Drawable&) = delete;
  Drawable& operator=(const Drawable&) = delete;

 protected:
  Drawable() = default;
  ~Drawable() { SetShown(false); }

  /// Cameras see it only while it is shown, which at first it is not.
  void SetShown(bool shown);
  /// Call when `DrawBounds` or `drawLayer` would answer differently. They are asked before the next camera draws.
  void InvalidateBounds();

  /// In world space. Its centre gives the distance that items are sorted by.
  virtual Bounds DrawBounds() = 0;
  virtual int drawLayer() const = 0;
  /// True to be asked for bounds before every camera, without `InvalidateBounds`.
  virtual bool hasRestlessBounds() const { return false; }
  /// Appends what this camera should draw. It may refill its meshes for the camera, but must not draw, nor show or hide
  /// anything.
  virtual void CollectDraws(const Camera& camera, std::vector<DrawItem>& items) = 0;

 private:
  friend class DrawableIndex;
  friend class DrawList;

  static constexpr int kNone = -1;

  Bounds bounds_;
  int layer_ = 0;
  int leaf_ = kNone;
  int staleSlot_ = kNone;
  // Rises with each showing, and breaks ties in sorting.
  uint64_t serial_ = 0;
  bool shown_ = false;
};

}  // namespace kelt
