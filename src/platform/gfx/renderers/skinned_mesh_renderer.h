#pragma once

#include <vector>

#include "platform/gfx/meshes/mesh.h"
#include "platform/gfx/renderers/renderer.h"

namespace kelt {

class BoneTexture;

/// Draws a mesh that follows bones, up to four for each vertex. A bone that is missing leaves its vertices at rest.
class SkinnedMeshRenderer final : public Renderer {
 public:
  const Ref<Mesh>& sharedMesh() const { return mesh_; }
  void SetSharedMesh(const Ref<Mesh>& mesh);
  /// In the order of the mesh's bind poses.
  const std::vector<Ref<Transform>>& bones() const { return bones_; }
  void SetBones(std::vector<Ref<Transform>> bones) { bones_ = std::move(bones); }

  /// The box that the renderer is culled by, in its own space; the mesh's until set.
  Bounds localBounds() const;
  void SetLocalBounds(const Bounds& bounds);
  /// Fits the bounds to the pose before every camera, instead of trusting `localBounds`.
  bool updateWhenOffscreen() const { return updateWhenOffscreen_; }
  void SetUpdateWhenOffscreen(bool update);

  /// Replaces `target` by the mesh in its current pose, in the renderer's own space and without bones.
  void BakeMesh(const Ref<Mesh>& target);

 private:
  Bounds DrawBounds() override;
  bool hasRestlessBounds() const override { return updateWhenOffscreen_; }
  void CollectDraws(const Camera& camera, std::vector<DrawItem>& items) override;
  void OnDestroy() override;

  bool isSkinned() const;
  void CalculatePose();
  Bounds PoseBounds();

  Ref<Mesh> mesh_;
  std::vector<Ref<Transform>> bones_;
  std::optional<Bounds> localBounds_;
  bool updateWhenOffscreen_ = false;

  std::vector<Matrix4x4> pose_;
  Ref<BoneTexture> boneTexture_;
  // The pose of the last frame that drew it, of the mesh with this id, and the one of the frame before this one.
  std::vector<Matrix4x4> lastPose_;
  std::vector<Matrix4x4> previousPose_;
  int lastPoseFrame_ = -2;
  int lastPoseOf_ = 0;
  Ref<BoneTexture> previousBoneTexture_;
  // Around the vertices that each bone moves, at rest; for the mesh with this id and version.
  std::vector<std::optional<Bounds>> boneBounds_;
  std::pair<int, uint32_t> boneBoundsOf_;
};

}  // namespace kelt
