/*
 * Swaps animation clips on an animator, merges the skinned renderers listed under a uid into one
 * mesh, and changes shaders on an object's materials. Clip changes go through an override
 * controller, which is put around the animator's own controller on first need. The renderer lists
 * are static and so shared by the whole process: callers add renderers under a uid first, then
 * combine that uid.
 */
#include "render/character/role_util.h"

#include "assets/resourcer.h"
#include "platform/animation/animation_clip.h"
#include "platform/animation/animator.h"
#include "platform/animation/override_controller.h"
#include "platform/gfx/renderers/skinned_mesh_renderer.h"
#include "platform/reflect/registry.h"
#include "platform/world/scene_object.h"
#include "render/character/combined_mesh.h"

namespace kelt {

void RoleUtil::AddController(Animator& animator) {
  // A wrapper that is already there is kept with the clips set on it, so repeated calls don't nest
  // wrappers.
  if (animator.controller().As<OverrideController>()) return;
  const Ref<OverrideController> wrapper = New<OverrideController>();
  wrapper->SetBaseController(animator.controller());
  animator.SetController(wrapper);
}

void RoleUtil::AddAnimClip2Controller(Animator& animator, const Ref<AnimationClip>& clip, const std::string& name) {
  if (!animator.controller()) return;
  AddController(animator);
  animator.controller().As<OverrideController>()->SetClip(name, clip);
}

void RoleUtil::RemoveAnimClip4Controller(Animator& animator, const std::string& name) {
  // The slot gets an empty clip; the wrapper itself stays on the animator.
  AddAnimClip2Controller(animator, nullptr, name);
}

void RoleUtil::AddSkinnedMeshRenderer2List(const std::string& uid, const Ref<SkinnedMeshRenderer>& renderer) {
  _uid2SkinnedMeshRenderer[uid].push_back(renderer);
}

Ref<Mesh> RoleUtil::CombineModelMesh(SceneObject& object, const std::string& uid) {
  // This runs before the parts are counted, so the object has a skinned renderer afterwards even
  // when the result is empty.
  const Ref<SkinnedMeshRenderer> target = object.GetOrAddComponent<SkinnedMeshRenderer>();
  std::vector<Ref<SkinnedMeshRenderer>>& parts = _uid2SkinnedMeshRenderer[uid];
  std::erase(parts, nullptr);
  if (parts.size() < 2) {
    // The lookup above makes an entry for an unknown uid too, and this takes it out again.
    _uid2SkinnedMeshRenderer.erase(uid);
    return nullptr;
  }

  std::vector<CombineInstance> pieces;
  Renderer::Materials materials;
  // Meshes and materials are gathered in the same order: parts with two and one materials give
  // three, the last of them from the second part.
  for (const Ref<SkinnedMeshRenderer>& part : parts) {
    pieces.push_back({.mesh = part->sharedMesh()});
    std::ranges::copy(part->materials(), std::back_inserter(materials));
  }
  const Ref<Mesh> mesh = MakeCombinedMesh(pieces, false);
  target->SetSharedMaterials(std::move(materials));
  target->SetSharedMesh(mesh);
  target->SetUpdateWhenOffscreen(false);
  target->SetLocalBounds(mesh->bounds());
  return mesh;
}

bool RoleUtil::ChangeShader(SceneObject& object, const std::string& fromShaderName, const std::string& toShaderPath,
                            bool all) {
  const Ref<Shader> shader = Resourcer::GetShader(toShaderPath);
  if (!shader) return false;
  const auto matches = [&](const Ref<Shader>& own) {
    // With an empty name, a material that has no shader matches too.
    return fromShaderName.empty() || (own && own->name() == fromShaderName);
  };
  for (const Ref<Renderer>& renderer :
       all ? object.GetComponentsInChildren<Renderer>(true) : std::vector{object.GetComponent<Renderer>()}) {
    // Without `all` the list has exactly one entry, which is empty if the object has no renderer.
    if (!renderer) continue;
    for (const Ref<Material>& material : renderer->materials()) {
      if (material && matches(material->shader())) material->SetShader(shader);
    }
  }
  // True says only that the new shader was found, not that a material matched.
  return true;
}

void DescribeRoleUtil(reflect::Registry& types) {
  types.Class<RoleUtil>("RoleUtil")
      .Method("AddController", &RoleUtil::AddController)
      .Method("AddAnimClip2Controller", &RoleUtil::AddAnimClip2Controller)
      .Method("RemoveAnimClip4Controller", &RoleUtil::RemoveAnimClip4Controller)
      .Method("AddSkinnedMeshRenderer2List", &RoleUtil::AddSkinnedMeshRenderer2List)
      .Method("CombineModelMesh", &RoleUtil::CombineModelMesh)
      .Method("ChangeShader", &RoleUtil::ChangeShader);
}

}  // namespace kelt
