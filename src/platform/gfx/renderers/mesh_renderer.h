/*
 * Declares the renderer for plain meshes, which holds its place in static batches as an optional
 * membership.
 */
#pragma once

#include <memory>

#include "platform/gfx/renderers/renderer.h"

namespace kelt {

class MeshFilter;
struct BatchMembership;

/// Draws the mesh of its object's MeshFilter.
class MeshRenderer final : public Renderer {
 public:
  // Both are defined in the source file, because `batch_` can only be deleted where
  // BatchMembership is complete.
  MeshRenderer();
  ~MeshRenderer() override;

  bool isPartOfStaticBatch() const { return batch_ != nullptr; }

 private:
  friend class StaticBatching;

  Bounds DrawBounds() override;
  void CollectDraws(const Camera& camera, std::vector<DrawItem>& items) override;
  void OnDestroy() override;
  Ref<Mesh> mesh();
  bool MatchesBatch(const Mesh& mesh) const;

  Ref<MeshFilter> filter_;
  std::unique_ptr<BatchMembership> batch_;
};

}  // namespace kelt
