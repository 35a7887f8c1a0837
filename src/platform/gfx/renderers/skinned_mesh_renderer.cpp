/*
 * Poses a mesh by its bones, for drawing, for culling and for baking. `CalculatePose` fills
 * `pose_` with one matrix for each bind pose, and the callers use it at once, as it is scratch
 * space that the next call overwrites. Drawing uploads the matrices as a texture, while `BakeMesh`
 * applies them to the vertices here. Poses are in the renderer's own space, so its own movement is
 * left to its transform.
 */
#include "platform/gfx/renderers/skinned_mesh_renderer.h"

#include <utility>

#include "platform/base/time.h"
#include "platform/gfx/cameras/camera_render.h"
#include "platform/gfx/renderers/bone_texture.h"
#include "platform/world/scene_object.h"

namespace kelt {
namespace {

// Sums the four bone matrices by weight. Weights of 0.75 and 0.25 on bones moved by 0 and 4 along
// x give a move of 1. The weights are not normalized here, and the bone indices must lie within
// `pose`.
Matrix4x4 Blend(const std::vector<Matrix4x4>& pose, const BoneWeight& weight) {
  Matrix4x4 blended;
  for (int element = 0; element < 16; ++element) {
    blended.m[element] = 0;
    for (int i = 0; i < 4; ++i) blended.m[element] += pose[weight.bones[i]].m[element] * weight.weights[i];
  }
  return blended;
}

void Include(std::optional<Bounds>& bounds, const Bounds& more) {
  // The first box is taken as it is; starting from a default box would pull the origin in.
  if (!bounds) bounds = more;
  bounds->Encapsulate(more);
}

std::vector<std::optional<Bounds>> BoundsByBone(const MeshData& data) {
  // Comes first, since the loop indexes by the mesh's own bone numbers.
  data.Validate();
  std::vector<std::optional<Bounds>> bounds(data.bindposes.size());
  for (size_t vertex = 0; vertex < data.boneWeights.size(); ++vertex) {
    const BoneWeight& weight = data.boneWeights[vertex];
    for (int i = 0; i < 4; ++i) {
      // An unused slot still names a bone, whose box must not grow for it. A bone that moves no
      // vertex keeps no box.
      if (weight.weights[i] > 0) Include(bounds[weight.bones[i]], {data.positions[vertex], {}});
    }
  }
  return bounds;
}

}  // namespace

void SkinnedMeshRenderer::SetSharedMesh(const Ref<Mesh>& mesh) {
  mesh_ = mesh;
  InvalidateBounds();
}

Bounds SkinnedMeshRenderer::localBounds() const { return localBounds_.value_or(mesh_ ? mesh_->bounds() : Bounds()); }

void SkinnedMeshRenderer::SetLocalBounds(const Bounds& bounds) {
  // The mesh's own box goes on following the mesh, also in a clone.
  localBounds_.reset();
  // The reset above makes `localBounds()` return the mesh's own box here, and a box equal to it is
  // not stored.
  if (bounds != localBounds()) localBounds_ = bounds;
  InvalidateBounds();
}

void SkinnedMeshRenderer::SetUpdateWhenOffscreen(bool update) {
  updateWhenOffscreen_ = update;
  InvalidateBounds();
}

void SkinnedMeshRenderer::OnDestroy() {
  DestroyImmediate(boneTexture_);
  DestroyImmediate(previousBoneTexture_);
}

bool SkinnedMeshRenderer::isSkinned() const {
  return mesh_ && !mesh_->data().boneWeights.empty() && !mesh_->data().bindposes.empty();
}

// From the mesh at rest to the renderer's own space.
void SkinnedMeshRenderer::CalculatePose() {
  // Needs a mesh.
  const std::vector<Matrix4x4>& bindposes = mesh_->data().bindposes;
  const Matrix4x4 worldToLocal = transform().worldToLocalMatrix();
  pose_.assign(bindposes.size(), {});
  for (size_t i = 0; i < pose_.size() && i < bones_.size(); ++i) {
    // Read from the right: from the mesh to the bone's space at rest, from there to the world
    // where the bone is now, then into this renderer's space. Entries without a bone keep the
    // identity.
    if (bones_[i]) pose_[i] = worldToLocal * bones_[i]->localToWorldMatrix() * bindposes[i];
  }
}

Bounds SkinnedMeshRenderer::PoseBounds() {
  if (const std::pair source(mesh_.id(), mesh_->version()); std::exchange(boneBoundsOf_, source) != source) {
    // The key has already changed, so if the next line throws, the boxes of the former mesh must
    // not remain and be matched with the new pose.
    boneBounds_.clear();
    boneBounds_ = BoundsByBone(mesh_->data());
  }
  CalculatePose();
  std::optional<Bounds> bounds;
  for (size_t i = 0; i < boneBounds_.size(); ++i) {
    // With weights that add up to one, a vertex lies between the places its bones would each take
    // it to, so the boxes of all bones together enclose it. This avoids posing every vertex.
    if (boneBounds_[i]) Include(bounds, boneBounds_[i]->Transformed(pose_[i]));
  }
  return bounds.value_or(Bounds());
}

Bounds SkinnedMeshRenderer::DrawBounds() {
  if (updateWhenOffscreen_ && isSkinned()) return PoseBounds().Transformed(transform().localToWorldMatrix());
  return localBounds_ ? localBounds_->Transformed(transform().localToWorldMatrix()) : WorldBoundsOf(mesh_);
}

void SkinnedMeshRenderer::CollectDraws(const Camera&, std::vector<DrawItem>& items) {
  if (!mesh_) return;
  // Without weights or bind poses it draws like a plain mesh.
  if (!isSkinned()) return AddDraws(*mesh_, transform().localToWorldMatrix(), items);
  if (!boneTexture_) boneTexture_ = New<BoneTexture>();
  CalculatePose();
  boneTexture_->Upload(pose_);
  // The pose of the frame before, for the motion of the vertices that the bones move. A pose of another mesh holds
  // other bind poses, maybe of other bones, and tells nothing of where this one's vertices were.
  const int frame = Time::frameCount();
  // Only the first camera of a frame moves the poses along, so later ones still compare with the
  // frame before.
  if (lastPoseFrame_ != frame) {
    previousPose_.swap(lastPose_);
    if (lastPoseFrame_ != frame - 1 || std::exchange(lastPoseOf_, mesh_.id()) != mesh_.id()) previousPose_ = pose_;
    lastPose_ = pose_;
    lastPoseFrame_ = frame;
  }
  // Covers the bones' motion within the renderer's space; `AddDraws` adds that of the renderer
  // itself.
  const bool bonesMoved = previousPose_ != pose_;
  // Only a camera that draws motion vectors reads the pose of the frame before.
  const bool drawsMotion = bonesMoved && CameraRender::drawsMotionVectors();
  if (drawsMotion) {
    if (!previousBoneTexture_) previousBoneTexture_ = New<BoneTexture>();
    previousBoneTexture_->Upload(previousPose_);
  }
  AddDraws(*mesh_, transform().localToWorldMatrix(), items, boneTexture_.get(),
           drawsMotion ? previousBoneTexture_.get() : nullptr, bonesMoved);
}

void SkinnedMeshRenderer::BakeMesh(const Ref<Mesh>& target) {
  // A copy, so the source mesh stays as it was, even if `target` is that same mesh until the last
  // line.
  MeshData baked = mesh_ ? mesh_->data() : MeshData();
  baked.Validate();
  if (isSkinned()) CalculatePose();
  for (size_t i = 0; i < baked.boneWeights.size(); ++i) {
    const Matrix4x4 skin = Blend(pose_, baked.boneWeights[i]);
    baked.positions[i] = skin.MultiplyPoint3x4(baked.positions[i]);
    if (!baked.normals.empty()) baked.normals[i] = skin.MultiplyVector(baked.normals[i]).normalized();
    if (!baked.tangents.empty()) {
      const Vector3 tangent = skin.MultiplyVector(baked.tangents[i].xyz()).normalized();
      // The fourth component is a sign, not part of the direction, and is kept.
      baked.tangents[i] = {tangent.x, tangent.y, tangent.z, baked.tangents[i].w};
    }
  }
  // The vertices are posed now; with the weights left in, they could be posed a second time.
  baked.boneWeights.clear();
  baked.bindposes.clear();
  target->Edit() = std::move(baked);
}

}  // namespace kelt
