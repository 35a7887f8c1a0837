#include <algorithm>

#include "app/util/util.h"
#include "assets/resourcer.h"
#include "platform/base/error.h"
#include "platform/base/text.h"
#include "platform/gfx/renderers/skinned_mesh_renderer.h"

namespace kelt {
namespace {

using Materials = Util::Materials;
using Renderers = std::vector<Ref<Renderer>>;

bool IsCopy(const Ref<Material>& material) { return material && text::Contains(material->name(), "Instance"); }

bool Holds(const Materials& materials, const Ref<Material>& material) {
  return std::ranges::find(materials, material) != materials.end();
}

void DestroyAllBut(const Materials& materials, const Materials& kept) {
  for (const Ref<Material>& material : materials) {
    if (!Holds(kept, material)) Destroy(material);
  }
}

// Leaves the renderer with nothing but copies, and returns them.
Materials GiveCopies(Renderer& renderer) {
  Materials working = renderer.sharedMaterials();
  if (!std::ranges::all_of(working, [](const Ref<Material>& material) { return !material || IsCopy(material); })) {
    Materials earlierCopies = std::exchange(working, renderer.materials());
    std::erase_if(earlierCopies, std::not_fn(IsCopy));
    // A copy that was the renderer's own already is not copied again, and so is still in use.
    DestroyAllBut(earlierCopies, working);
  }
  if (std::erase_if(working, std::not_fn(IsCopy)) > 0) renderer.SetSharedMaterials(working);
  return working;
}

Renderers RenderersOf(const Ref<SceneObject>& root, bool findChild) {
  if (!root) return {};
  if (findChild) return root->GetComponentsInChildren<Renderer>(true);
  const Ref<Renderer> own = root->GetComponent<Renderer>();
  return own ? Renderers{own} : Renderers{};
}

Renderers ActiveSkinnedRenderers(const Ref<SceneObject>& go) {
  if (!go) return {};
  const auto skinned = go->GetComponentsInChildren<SkinnedMeshRenderer>();
  return {skinned.begin(), skinned.end()};
}

// With its copies; none unless it has a material.
Renderers OwnRenderer(const Ref<SceneObject>& go) {
  Util::SetInstanceMaterialsByQuorl(go, false);
  Renderers own = RenderersOf(go, false);
  std::erase_if(own, [](const Ref<Renderer>& renderer) { return !renderer->sharedMaterial(); });
  return own;
}

Renderers BodyRenderers(const Ref<SceneObject>& go) {
  Renderers skinned = ActiveSkinnedRenderers(go);
  return skinned.empty() ? OwnRenderer(go) : skinned;
}

auto UsesShader(const std::string& shaderName) {
  return [&shaderName](const Ref<Material>& material) {
    const Ref<Shader> shader = material ? material->shader() : nullptr;
    return shader && shader->name() == shaderName;
  };
}

void AddMaterial(Renderer& renderer, const Ref<Shader>& shader, const std::string& shaderName) {
  if (!shader) Fail("There is no shader {}", shaderName);
  Materials materials = renderer.sharedMaterials();
  materials.push_back(New<Material>(shader));
  renderer.SetSharedMaterials(std::move(materials));
}

void RemoveMaterials(Renderer& renderer, const std::string& shaderName) {
  Materials materials = renderer.sharedMaterials();
  std::erase_if(materials, UsesShader(shaderName));
  renderer.SetSharedMaterials(std::move(materials));
}

}  // namespace

void Util::SetInstanceMaterials(CopyRegister& container, const Ref<SceneObject>& root, bool findChild) {
  ClearEmptyMaterialInstance(container);
  for (const Ref<Renderer>& renderer : RenderersOf(root, findChild)) {
    const Materials copies = GiveCopies(*renderer);
    if (copies.empty()) continue;
    Materials& registered = container.try_emplace(renderer, copies).first->second;
    if (!CheckMaterialsIsTheSame(registered, copies)) DestroyAllBut(std::exchange(registered, copies), copies);
  }
}

void Util::SetInstanceMaterialsByQuorl(const Ref<SceneObject>& root, bool findChild) {
  CopyRegister temporary;
  SetInstanceMaterials(temporary, root, findChild);
}

void Util::ClearEmptyMaterialInstance(CopyRegister& container) {
  std::erase_if(container, [](const CopyRegister::value_type& entry) {
    const Materials& copies = entry.second;
    if (std::ranges::none_of(copies, std::logical_not())) return false;
    DestroyAllBut(copies, {});
    return true;
  });
}

bool Util::CheckMaterialsIsTheSame(const Materials& oldMats, const Materials& newMats) {
  if (CheckHasSameNameMaterial(oldMats)) return oldMats == newMats;
  return newMats.empty() || std::ranges::all_of(oldMats, [&](const Ref<Material>& old) { return Holds(newMats, old); });
}

bool Util::CheckHasSameNameMaterial(const Materials& materials) {
  for (auto a = materials.begin(); a != materials.end(); ++a) {
    for (auto b = materials.begin(); b != a; ++b) {
      if (*a && *b && *a != *b && (*a)->name() == (*b)->name()) return true;
    }
  }
  return false;
}

int Util::GetInstanceMaterialNum() { return static_cast<int>(std::ranges::count_if(Objects::All<Material>(), IsCopy)); }

void Util::SetMaterialToGo(const Ref<SceneObject>& go, const std::string& shaderName, bool isAdd) {
  const Ref<Shader> shader = Resourcer::GetShader(shaderName);
  SetInstanceMaterialsByQuorl(go, true);
  const bool skinned = !ActiveSkinnedRenderers(go).empty();
  for (const Ref<Renderer>& renderer : BodyRenderers(go)) {
    if (!isAdd) {
      RemoveMaterials(*renderer, shaderName);
    } else if (!skinned) {
      AddMaterial(*renderer, Shader::Find(shaderName), shaderName);
    } else if (std::ranges::any_of(renderer->sharedMaterials(), UsesShader(shaderName))) {
      return;
    } else {
      AddMaterial(*renderer, shader, shaderName);
    }
  }
}

Color Util::SetRoleMainColor(const Ref<SceneObject>& go, Color color) {
  static const PropertyId kColor = "_Color";
  const Renderers renderers = BodyRenderers(go);
  for (const Ref<Renderer>& renderer : renderers) renderer->propertyBlock().SetColor(kColor, color);
  return renderers.empty() ? Color::White() : PropertyBlock().GetColor(kColor);
}

void Util::SetShaderTexture(const Ref<SceneObject>& go, std::string_view key, const Ref<Texture>& value) {
  SetInstanceMaterialsByQuorl(go, true);
  for (const Ref<Renderer>& renderer : BodyRenderers(go)) SetShaderTexture(renderer, key, value);
}

void Util::SetShaderTexture(const Ref<Renderer>& renderer, std::string_view key, const Ref<Texture>& value) {
  if (renderer) renderer->propertyBlock().SetTexture(key, value);
}

}  // namespace kelt
