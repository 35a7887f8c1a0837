/*
 * Registers the renderer classes with the reflection registry, giving each its base class, its
 * name and its members. Values that affect culling or need other upkeep go through their setters,
 * so that a write by name has the same effects as a call from code; the rest are bound as plain
 * fields.
 */
#include "platform/gfx/gfx_types.h"
#include "platform/gfx/renderers/line_renderer.h"
#include "platform/gfx/renderers/mesh_filter.h"
#include "platform/gfx/renderers/mesh_renderer.h"
#include "platform/gfx/renderers/skinned_mesh_renderer.h"
#include "platform/gfx/renderers/static_batching.h"
#include "platform/gfx/renderers/trail_renderer.h"
#include "platform/reflect/registry.h"
#include "platform/world/scene_object.h"

namespace kelt {
namespace {

// `sharedMaterial` and `sharedMaterials` write the same list: the first replaces entry 0 alone,
// the second the whole list. `material` and `materials` are not plain reads, since their getters
// put copies into the list, so code that only inspects a renderer should use the shared ones.
void DescribeRenderer(reflect::Registry& types) {
  types.Class<Renderer, Component>("Renderer")
      .Stored("sharedMaterial", &Renderer::sharedMaterial, &Renderer::SetSharedMaterial)
      .Stored("sharedMaterials", &Renderer::sharedMaterials, &Renderer::SetSharedMaterials)
      .Stored("sortingOrder", &Renderer::sortingOrder)
      .Stored("lightmapIndex", &Renderer::lightmapIndex)
      .Stored("lightmapScaleOffset", &Renderer::lightmapScaleOffset)
      .Stored("castShadows", &Renderer::castShadows)
      .Stored("receiveShadows", &Renderer::receiveShadows)
      .Property("material", &Renderer::material, &Renderer::SetMaterial)
      .Property("materials", &Renderer::materials, &Renderer::SetMaterials)
      .Property("bounds", &Renderer::bounds)
      .Method("GetPropertyBlock", &Renderer::GetPropertyBlock)
      .Method("SetPropertyBlock", &Renderer::SetPropertyBlock);
}

void DescribeMeshRenderers(reflect::Registry& types) {
  types.Class<MeshFilter, Component>("MeshFilter")
      .Stored("sharedMesh", &MeshFilter::sharedMesh, &MeshFilter::SetSharedMesh);
  // Has a getter only, as membership comes from `StaticBatching::Combine`.
  types.Class<MeshRenderer, Renderer>("MeshRenderer")
      .Property("isPartOfStaticBatch", &MeshRenderer::isPartOfStaticBatch);
  types.Class<StaticBatching>("StaticBatching").Method("Combine", &StaticBatching::Combine);

  using Skinned = SkinnedMeshRenderer;
  // `SetLocalBounds` compares the box with that of the mesh held at that moment, and stores
  // nothing if they are equal. The mesh therefore has to be set before the box if the box is to go
  // on following the mesh.
  types.Class<Skinned, Renderer>("SkinnedMeshRenderer")
      .Stored("sharedMesh", &Skinned::sharedMesh, &Skinned::SetSharedMesh)
      .Stored("bones", &Skinned::bones, &Skinned::SetBones)
      .Stored("localBounds", &Skinned::localBounds, &Skinned::SetLocalBounds)
      .Stored("updateWhenOffscreen", &Skinned::updateWhenOffscreen, &Skinned::SetUpdateWhenOffscreen)
      .Method("BakeMesh", &Skinned::BakeMesh);
}

// The widths have setters because they change the bounds, which the colors do not.
void DescribeRibbonRenderers(reflect::Registry& types) {
  types.Class<RibbonRenderer, Renderer>("RibbonRenderer")
      .Stored("startWidth", &RibbonRenderer::startWidth, &RibbonRenderer::SetStartWidth)
      .Stored("endWidth", &RibbonRenderer::endWidth, &RibbonRenderer::SetEndWidth)
      .Stored("widthMultiplier", &RibbonRenderer::widthMultiplier, &RibbonRenderer::SetWidthMultiplier)
      .Stored("startColor", &RibbonRenderer::startColor)
      .Stored("endColor", &RibbonRenderer::endColor);

  // The count is a view of `positions`, which already holds it.
  types.Class<LineRenderer, RibbonRenderer>("LineRenderer")
      .Stored("positions", &LineRenderer::positions, &LineRenderer::SetPositions)
      .Stored("useWorldSpace", &LineRenderer::useWorldSpace, &LineRenderer::SetUseWorldSpace)
      .Property("positionCount", &LineRenderer::positionCount, &LineRenderer::SetPositionCount)
      .Method("GetPosition", &LineRenderer::GetPosition)
      .Method("SetPosition", &LineRenderer::SetPosition);

  types.Class<TrailRenderer, RibbonRenderer>("TrailRenderer")
      .Stored("time", &TrailRenderer::time)
      .Stored("minVertexDistance", &TrailRenderer::minVertexDistance)
      .Stored("emitting", &TrailRenderer::emitting)
      .Property("positionCount", &TrailRenderer::positionCount)
      .Method("Clear", &TrailRenderer::Clear);
}

}  // namespace

// The base Renderer is described before the classes that name it as their base, and likewise
// RibbonRenderer before lines and trails.
void DescribeRenderers(reflect::Registry& types) {
  DescribeRenderer(types);
  DescribeMeshRenderers(types);
  DescribeRibbonRenderers(types);
}

}  // namespace kelt
