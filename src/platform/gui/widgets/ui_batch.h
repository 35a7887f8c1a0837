#pragma once

#include <array>

#include "platform/gfx/meshes/mesh.h"
#include "platform/gfx/renderers/drawable.h"
#include "platform/gfx/shading/material.h"

namespace kelt {

/// The toolkit's own shader, "Kelt/Ui": a texture times the vertex colour, blended, faded and clipped.
Ref<Shader> UiShader();

/// What all draw calls of a panel share in one frame.
struct PanelLook {
  /// Clips beyond this many, counted from the innermost, are not applied.
  static constexpr int kMaxClips = 4;

  Matrix4x4 localToWorld;
  int layer = 0;
  float alpha = 1;

  int clipCount = 0;
  /// Each row takes a position to where it lies on one axis of one clip, from -1 to 1; a matrix serves two clips.
  std::array<Matrix4x4, 2> clipAxes = {};
  /// For each row, how steeply the alpha rises from the clip's edge.
  std::array<Vector4, 2> clipSlopes = {};

  /// `toClipSpace` takes the panel's positions into the space that `area` is in.
  void AddClip(const Matrix4x4& toClipSpace, const Rect& area, Vector2 softness);
};

/// The side of a draw call that cameras see: its mesh and its material.
class UiBatch final : public Drawable {
 public:
  /// Without a `custom` material it uses the toolkit's shader.
  UiBatch(Ref<Texture> texture, Ref<Material> custom);
  ~UiBatch();

  /// The mesh, with room for that many vertices of quads and with their triangles, to be filled in.
  MeshData& Edit(size_t vertexCount);
  const MeshData& data() const;
  /// Call once a frame.
  void Show(const PanelLook& look, int renderQueue, int sortingOrder);

 private:
  Bounds DrawBounds() override { return mesh_->bounds().Transformed(localToWorld_); }
  int drawLayer() const override { return layer_; }
  void CollectDraws(const Camera& camera, std::vector<DrawItem>& items) override;
  void SetClipping(const PanelLook& look);

  Ref<Texture> texture_;
  Ref<Material> custom_;
  Ref<Material> material_;
  Ref<Mesh> mesh_;
  PropertyBlock properties_;
  Matrix4x4 localToWorld_;
  int layer_ = 0;
  int sortingOrder_ = 0;
};

}  // namespace kelt
