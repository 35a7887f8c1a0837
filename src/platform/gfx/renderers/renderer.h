#pragma once

#include <vector>

#include "platform/gfx/renderers/drawable.h"
#include "platform/gfx/shading/material.h"
#include "platform/world/component.h"

namespace kelt {

/// A component that draws its object with a list of materials. A subclass gives `DrawBounds` and `CollectDraws`, and
/// calls the base's `OnEnable` and `OnDisable` if it overrides them.
class Renderer : public Component, public Drawable {
 public:
  using Materials = std::vector<Ref<Material>>;

  /// The materials as they are, which other renderers may share. Entries may be empty.
  const Materials& sharedMaterials() const { return materials_; }
  void SetSharedMaterials(Materials materials) { materials_ = std::move(materials); }
  /// The first; setting it leaves the others.
  Ref<Material> sharedMaterial() const { return materials_.empty() ? nullptr : materials_.front(); }
  void SetSharedMaterial(const Ref<Material>& material);

  /// Reading replaces each material that is not yet this renderer's own by a copy, named "<name> (Instance)".
  const Materials& materials();
  void SetMaterials(Materials materials) { SetSharedMaterials(std::move(materials)); }
  Ref<Material> material();
  void SetMaterial(const Ref<Material>& material) { SetSharedMaterial(material); }

  /// Values that go over those of all its materials, which stay shared.
  const PropertyBlock& propertyBlock() const { return propertyBlock_; }
  PropertyBlock& propertyBlock() { return propertyBlock_; }
  void GetPropertyBlock(PropertyBlock& block) const { block = propertyBlock_; }
  void SetPropertyBlock(const PropertyBlock& block) { propertyBlock_ = block; }

  /// In world space.
  Bounds bounds() { return DrawBounds(); }

  int sortingOrder = 0;
  /// Into `RenderSettings::lightmaps`; -1 for none.
  int lightmapIndex = -1;
  Vector4 lightmapScaleOffset = {1, 1, 0, 0};
  /// Whether it is drawn into the shadow maps of a light that casts shadows, when it is opaque. The shadow cameras and
  /// projectors go by layers and tags instead.
  bool castShadows = true;
  bool receiveShadows = true;

 protected:
  Renderer() = default;

  void OnEnable() override;
  void OnDisable() override { SetShown(false); }
  void OnTransformChanged() override { InvalidateBounds(); }
  void OnLayerChanged() override { InvalidateBounds(); }
  int drawLayer() const final;

  /// Appends an item for each material: material i draws sub-mesh i, and further materials draw the last one again.
  /// A skinned mesh gives its bones as they are and as they were a frame before.
  void AddDraws(Mesh& mesh, const Matrix4x4& localToWorld, std::vector<DrawItem>& items, Texture* bones = nullptr,
                Texture* previousBones = nullptr, bool bonesMoved = false);
  /// The mesh's bounds under this transform, which are watched from now on; a point without a mesh.
  Bounds WorldBoundsOf(const Ref<Mesh>& mesh);

 private:
  friend class Mesh;
  friend class MeshFilter;

  void OnMeshBoundsChanged(const Mesh& mesh);
  const Ref<Material>& OwnCopy(Ref<Material>& material);

  /// Where it was drawn in the last frame that drew it, from the frame before.
  const Matrix4x4& PreviousLocalToWorld(const Matrix4x4& now);

  Materials materials_;
  PropertyBlock propertyBlock_;
  int watchedMesh_ = 0;
  Matrix4x4 lastLocalToWorld_;
  Matrix4x4 previousLocalToWorld_;
  int lastDrawnFrame_ = -2;
};

}  // namespace kelt
