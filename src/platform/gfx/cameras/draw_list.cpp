/*
 * Gathers the draw items of what one view sees, sorts entries that refer to them into an opaque
 * and a transparent list, and submits these pass by pass to `Pipeline::Draw`. Both public
 * collecting methods go through `CollectVisible`, which drops the earlier results, so one must run
 * before the drawing methods have something to draw. Those are const and can run repeatedly on one
 * collection. Entries carry their object's bounds and layer, so later culling needs no drawable.
 */
#include "platform/gfx/cameras/draw_list.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "platform/base/log.h"
#include "platform/gfx/cameras/camera.h"
#include "platform/gfx/lighting/projector.h"
#include "platform/gfx/renderers/drawable_index.h"
#include "platform/gfx/renderers/renderer.h"
#include "platform/gfx/renderers/static_batch.h"
#include "platform/gfx/shading/shader_source.h"
#include "platform/world/layers.h"

namespace kelt {
namespace {

// What is not a renderer, such as a panel of the UI, casts none.
bool CastsShadows(Drawable& drawable) {
  const auto* const renderer = dynamic_cast<Renderer*>(&drawable);
  return renderer && renderer->castShadows;
}

}  // namespace

void DrawList::Collect(const Camera& camera, const View& view, const ShaderReplacement& replacement) {
  CollectVisible(camera, view, camera.cullingMask, false, replacement);
}

void DrawList::CollectShadowCasters(const Camera& camera, const View& view, int layerMask,
                                    const ShaderReplacement& replacement) {
  CollectVisible(camera, view, layerMask, true, replacement);
  transparent_.clear();
}

void DrawList::CollectVisible(const Camera& camera, const View& view, int layerMask, bool castersOnly,
                              const ShaderReplacement& replacement) {
  // Set before the loops, because `AddEntries` measures depth with `view_`, and kept for the draw
  // methods.
  view_ = view;
  replacement_ = replacement;
  items_.clear();
  opaque_.clear();
  transparent_.clear();

  const FrustumPlanes planes = CalculateFrustumPlanes(view.projection * view.worldToCamera);
  DrawableIndex::instance().FindVisible(planes, layerMask, visible_);
  for (Drawable* drawable : visible_) {
    if (castersOnly && !CastsShadows(*drawable)) continue;
    // Drawables append to the shared array, so the items from here on are this one's and share its
    // bounds and layer.
    const size_t first = items_.size();
    Guarded([&] { drawable->CollectDraws(camera, items_); });
    AddEntries(first, drawable->bounds_, drawable->layer_);
  }
  for (StaticBatch* batch : StaticBatch::wanted()) {
    Bounds bounds;
    items_.push_back(batch->TakeDraw(bounds));
    AddEntries(items_.size() - 1, bounds, batch->layer());
  }
  // The list is static and outlives this call: batches left in it would be taken again by the next
  // collection.
  StaticBatch::wanted().clear();

  // The item index is unique, so it settles ties and keeps equal entries in the order of
  // collection, which the sort alone does not promise.
  const auto order = [](const Entry& e) { return std::tie(e.queue, e.sortingOrder, e.distance, e.item); };
  std::ranges::sort(opaque_, {}, order);
  std::ranges::sort(transparent_, {}, order);
}

void DrawList::AddEntries(size_t firstItem, const Bounds& bounds, int layer) {
  const float depth = -view_.worldToCamera.MultiplyPoint3x4(bounds.center).z;
  // A NaN compares false with everything, which would break the strict ordering that the sort
  // requires.
  const float distance = std::isnan(depth) ? 0 : depth;
  for (size_t i = firstItem; i < items_.size(); ++i) {
    const DrawItem& item = items_[i];
    // Such an item stays in `items_`, so the indices of the others hold, but no entry leads to it.
    if (!item.mesh || !item.material) continue;
    const int queue = item.material->renderQueue();
    // Opaque entries sort near to far and transparent ones far to near: at depths 3 and 8, the
    // transparent keys are -3 and -8, so the one at 8 is drawn first.
    const bool opaque = queue <= RenderQueue::kLastOpaque;
    (opaque ? opaque_ : transparent_)
        .push_back({i, &item.material->ShaderForDrawing(), queue, item.sortingOrder, opaque ? distance : -distance,
                    bounds, layer});
  }
}

void DrawList::Draw(const Entry& entry, const View& view) const {
  Shader& shader = replacement_.shader ? *replacement_.shader : *entry.shader;
  const bool byTag = replacement_.shader && !replacement_.tag.empty();
  for (int pass = 0; pass < shader.passCount(); ++pass) {
    if (byTag) {
      const std::string& value = entry.shader->GetTag(replacement_.tag);
      // The tag's value comes from the object's own shader and selects passes of the replacement.
      // An object whose shader lacks the tag draws nothing; with no tag given, every pass draws.
      if (value.empty() || shader.source().passes[pass].tags.Get(replacement_.tag) != value) continue;
    }
    Pipeline::Draw({.item = items_[entry.item], .view = view, .shader = shader, .pass = pass, .layer = entry.layer});
  }
}

void DrawList::DrawOpaque() const {
  for (const Entry& entry : opaque_) Draw(entry, view_);
}

void DrawList::DrawOpaqueWithin(const View& view) const {
  const FrustumPlanes planes = CalculateFrustumPlanes(view.projection * view.worldToCamera);
  for (const Entry& entry : opaque_) {
    // The box is the one recorded at collection, and the order stays that of the collecting view,
    // but the drawing uses the view given here.
    if (TestPlanesAABB(planes, entry.bounds)) Draw(entry, view);
  }
}

bool DrawList::anyOpaqueMoved() const {
  return std::ranges::any_of(opaque_, [&](const Entry& entry) { return items_[entry.item].moved; });
}

void DrawList::DrawOpaqueMoved(Shader& shader, const PropertyBlock& values) const {
  for (const Entry& entry : opaque_) {
    const DrawItem& item = items_[entry.item];
    if (!item.moved) continue;
    for (int pass = 0; pass < shader.passCount(); ++pass) {
      Pipeline::Draw(
          {.item = item, .view = view_, .shader = shader, .pass = pass, .layer = entry.layer, .extra = &values});
    }
  }
}

void DrawList::DrawTransparent() const {
  for (const Entry& entry : transparent_) Draw(entry, view_);
}

void DrawList::DrawProjection(const Projector& projector) const {
  if (!projector.material) return;
  static const PropertyId kProjector = "kelt_Projector";
  static PropertyBlock values;
  const Vector3 half = Vector3::One() / 2;
  const Matrix4x4 worldToProjection = projector.worldToProjection();
  // Maps clip space from -1..1 to 0..1 on each axis: -1 becomes -0.5 + 0.5 = 0, and 1 becomes 1.
  // The planes below need the matrix without this step, since they are derived from clip space.
  values.SetMatrix(kProjector, Matrix4x4::TRS(half, {}, half) * worldToProjection);
  const FrustumPlanes planes = CalculateFrustumPlanes(worldToProjection);
  Shader& shader = projector.material->ShaderForDrawing();

  for (const Entry& entry : opaque_) {
    if ((projector.ignoreLayers & Layers::Bit(entry.layer)) != 0 || !TestPlanesAABB(planes, entry.bounds)) continue;
    // A copy, so that the collected item keeps its own material and properties for later draws.
    DrawItem item = items_[entry.item];
    item.material = projector.material.get();
    item.properties = nullptr;
    for (int pass = 0; pass < shader.passCount(); ++pass) {
      Pipeline::Draw(
          {.item = item, .view = view_, .shader = shader, .pass = pass, .layer = entry.layer, .extra = &values});
    }
  }
}

}  // namespace kelt
