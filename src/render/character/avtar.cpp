/*
 * Dresses a skeleton in parts by joining their skinned meshes into one. Each part is broken into
 * entries, one for each material, and `Generate` turns the list into a mesh, materials and bones
 * on a single renderer. All three are built in the order of `_skmrInfos`, and this must stay so: a
 * material belongs to the submesh at its own position, and a bone to the bind pose at its own.
 * Bones are found by name among the skeleton's transforms, so the skeleton has to be set before
 * generating, or the owner serves as one.
 */
#include "render/character/avtar.h"

#include <algorithm>

#include "app/game_config.h"
#include "assets/resourcer.h"
#include "platform/animation/animator.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/gfx/renderers/skinned_mesh_renderer.h"
#include "platform/physics/box_collider.h"
#include "platform/world/scene_object.h"
#include "render/character/combined_mesh.h"

namespace kelt {
namespace {

constexpr int kLastVersionWithOneRendererToAPart = 48;

bool TakesFurtherRenderers() {
  const Ref<GameConfig>& config = GameConfig::instance();
  // Version 48 still uses just the main renderer and 49 takes the others too, as does a game
  // without a config.
  return !config || config->csVersion > kLastVersionWithOneRendererToAPart;
}

// By value, since the script may replace the action while it runs.
void Run(std::function<void()> action) {
  if (action) action();
}

}  // namespace

void Avtar::OnEnable() {
  // Guarded, so that a failing action does not keep the animation below from playing.
  Guarded([&] { Run(onEnable); });
  // The name is cleared as it is used, so it plays once. Without an animator it is kept for a
  // later enabling.
  if (!m_disActName.empty() && _animator) _animator->Play(std::exchange(m_disActName, {}));
}

void Avtar::OnDisable() {
  // Emptied as it is read, so that a second disabling does not put old materials over newer ones.
  if (std::optional<Materials> saved = std::exchange(_oriMats, std::nullopt)) {
    if (const Ref<Renderer> renderer = RendererOf(&owner())) renderer->SetMaterials(std::move(*saved));
    ReleaseUnusedExtraMats();
  }
  Run(onDisable);
}

void Avtar::Dispose() {
  Component::Dispose();
  // Only the combined mesh is owned here. The entries' meshes belong to their parts and are merely
  // let go below.
  Destroy(_geMesh);
  ReleaseAnimation();
  // Emptying the map first means that each path is recycled once, even if this runs again.
  for (const auto& [name, path] : std::exchange(_extraMatPath, {})) Resourcer::Recycle(path);
  _skmrInfos.clear();
  _allChildTs.clear();
  onEnable = onDisable = nullptr;
}

void Avtar::SetSkeleton(const Ref<SceneObject>& skeleton) {
  _skeleton = skeleton ? skeleton : &owner();
  // Inactive transforms are included. The list is not refreshed by `Generate`, so bones added
  // later are found only after another call of this.
  _allChildTs = _skeleton->GetComponentsInChildren<Transform>(true);
}

void Avtar::ChangeSkinnedMesh(const std::string& name, SceneObject& part, bool generate) {
  const Ref<SkinnedMeshRenderer> main = part.GetComponentInChildren<SkinnedMeshRenderer>(true);
  if (!main) return Log::Error("Avtar.ChangeSkinnedMesh() the part \"{}\" has no skinned renderer", part.name());

  // After the check above, so that a part without a renderer leaves the present one in place. No
  // mesh is generated yet, as the new entries are still to come.
  RemoveSkinMeshInfo(name, false);
  AddEntries(name, *main);
  if (TakesFurtherRenderers()) {
    const std::vector<Ref<SkinnedMeshRenderer>> active = part.GetComponentsInChildren<SkinnedMeshRenderer>();
    for (size_t i = 1; i < active.size(); ++i) {
      if (active[i] != main) AddEntries("others", *active[i]);
    }
  }
  if (generate) Generate();
}

void Avtar::AddEntries(const std::string& partName, SkinnedMeshRenderer& renderer) {
  const Ref<Mesh> mesh = renderer.sharedMesh();
  if (!mesh) return;
  // The renderer's box would follow the mesh's, and so drift further each time the part is used.
  const Bounds localBounds = renderer.localBounds();
  mesh->SetBounds(renderer.bounds());
  renderer.SetLocalBounds(localBounds);

  std::vector<std::string> bonesName;
  // A missing bone keeps its place as an empty name, because position is what ties a bone to its
  // bind pose.
  for (const Ref<Transform>& bone : renderer.bones()) bonesName.push_back(bone ? bone->name() : std::string());
  for (int index = 0; const Ref<Material>& material : renderer.sharedMaterials()) {
    // The first material of a renderer "body" in the part "coat" becomes "body_coat_0". If there
    // are more materials than submeshes, the extra ones go to the last submesh: three materials on
    // two submeshes give 0, 1 and 1.
    _skmrInfos.push_back({fmt::format("{}_{}_{}", renderer.name(), partName, index),
                          {material},
                          mesh,
                          bonesName,
                          std::min(index, mesh->subMeshCount() - 1)});
    ++index;
  }
}

void Avtar::RemoveSkinMeshInfo(const std::string& name, bool generate) {
  // The search covers the whole composed name, so the renderer's name can match as well as the
  // part's.
  std::erase_if(_skmrInfos, [&](const SkinMeshInfo& entry) { return text::Contains(entry.skinMeshName, name); });
  if (generate) Generate();
}

std::vector<Avtar::SkinMeshInfo> Avtar::GetSkinMeshInfo(const std::string& name) const {
  std::vector<SkinMeshInfo> found;
  std::ranges::copy_if(_skmrInfos, std::back_inserter(found),
                       [&](const SkinMeshInfo& entry) { return text::Contains(entry.skinMeshName, name); });
  return found;
}

void Avtar::Generate() {
  // With no entries the renderer keeps the mesh it had.
  if (_skmrInfos.empty()) return;
  if (!_skeleton) SetSkeleton(nullptr);

  Materials materials;
  std::vector<Ref<Transform>> bones;
  for (const SkinMeshInfo& entry : _skmrInfos) {
    materials.push_back(entry.materials.front());
    AddBoneTo(bones, entry);
  }
  // A single entry is shown with its part's own mesh. `_geMesh` is null then, so that the next
  // call does not destroy a mesh that belongs to the part.
  Destroy(std::exchange(_geMesh, _skmrInfos.size() > 1 ? CombineEntries(false) : nullptr));
  const Ref<Mesh> mesh = _geMesh ? _geMesh : _skmrInfos.front().mesh;

  const Ref<SkinnedMeshRenderer> renderer = _skeleton->GetOrAddComponent<SkinnedMeshRenderer>();
  renderer->SetSharedMaterials(std::move(materials));
  renderer->SetBones(std::move(bones));
  renderer->SetSharedMesh(mesh);
  renderer->SetUpdateWhenOffscreen(mesh_updateWhenOffscreen);
  if (mesh) renderer->SetLocalBounds(mesh->bounds());
  ReleaseUnusedExtraMats();
}

Ref<Mesh> Avtar::CombineEntries(bool mergeSubMeshes) const {
  std::vector<CombineInstance> pieces;
  // Must follow the order in which `Generate` collects the materials and bones.
  for (const SkinMeshInfo& entry : _skmrInfos) pieces.push_back({.mesh = entry.mesh, .subMeshIndex = entry.subMesh});
  return MakeCombinedMesh(pieces, mergeSubMeshes);
}

// Exactly one bone for each bind pose, or the vertices of the entries that follow would move with the wrong ones.
void Avtar::AddBoneTo(std::vector<Ref<Transform>>& bones, const SkinMeshInfo& entry) const {
  // With 10 bones so far and 4 bind poses, the end is 14: three names are filled up with one root,
  // and of six names the last two are cut off.
  const size_t end = bones.size() + (entry.mesh ? entry.mesh->data().bindposes.size() : 0);
  const Ref<Transform> root = &_skeleton->transform();
  for (const std::string& name : entry.bonesName) {
    const auto found =
        std::ranges::find_if(_allChildTs, [&](const Ref<Transform>& bone) { return bone && bone->name() == name; });
    // A name that the skeleton lacks falls back to the root, which keeps the later bones in place.
    bones.push_back(found == _allChildTs.end() ? root : *found);
  }
  bones.resize(end, root);
}

void Avtar::BakeCombinedMeshWithSkmrInfos(SkinnedMeshRenderer& renderer, Mesh& target) const {
  // An empty list counts as combining too, since it has no first entry to take a mesh from.
  const bool combines = _skmrInfos.size() != 1;
  const Ref<Mesh> source = combines ? CombineEntries(true) : _skmrInfos.front().mesh;
  const Ref<Mesh> own = renderer.sharedMesh();
  renderer.SetSharedMesh(source);
  // The renderer is only borrowed for the bake, and the guard makes sure that it gets its own mesh
  // back even if baking fails.
  Guarded([&] { renderer.BakeMesh(&target); });
  renderer.SetSharedMesh(own);
  // Only a mesh that was combined for this bake may be destroyed; a single entry's is still in
  // use.
  if (combines) DestroyImmediate(source);
}

Ref<BoxCollider> Avtar::InitBoxCollider(SceneObject& object, Renderer& renderer) {
  if (const Ref<BoxCollider> existing = object.GetComponent<BoxCollider>()) return existing;
  // Bounds whose extents are shorter than 0.00001 get no collider, so the caller has to expect
  // null.
  return renderer.bounds().extents().sqrMagnitude() < 1e-10f ? nullptr : object.AddComponent<BoxCollider>();
}

}  // namespace kelt
