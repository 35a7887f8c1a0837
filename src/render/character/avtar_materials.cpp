/*
 * Changes the material list of the object's renderer and gives an extra material's asset back once
 * nothing needs it. AddExtraMat loads in the background, sets the new list and records the asset
 * through KeepExtraMat, while RemoveMatByName filters the list after saving it in _oriMats. Both
 * rely on ReleaseUnusedExtraMats, which keeps an asset as long as the renderer or that saved list
 * uses it.
 */
#include <algorithm>

#include "assets/resourcer.h"
#include "platform/base/text.h"
#include "platform/gfx/renderers/renderer.h"
#include "platform/world/scene_object.h"
#include "render/character/avtar.h"

namespace kelt {
namespace {

const std::string kMaterialFolder = "Mirvs/Materials";

bool HasMaterialOrCopy(const Avtar::Materials& materials, const std::string& name) {
  return std::ranges::any_of(materials, [&](const Ref<Material>& material) {
    // For "Glow" this accepts "Glow" and "Glow (Instance)", the name of a renderer's own copy, but
    // not "Glow2".
    return material && (material->name() == name || material->name().starts_with(name + " (Instance)"));
  });
}

}  // namespace

Ref<Renderer> Avtar::RendererOf(const Ref<SceneObject>& object) {
  return object ? object->GetComponentInChildren<Renderer>(true) : nullptr;
}

void Avtar::AddExtraMat(const std::string& path) {
  const Ref<Renderer> renderer = RendererOf(&owner());
  if (_isLoadingExMat || !renderer) return;
  const Materials before = renderer->materials();
  ReleaseUnusedExtraMats();
  if (path.empty()) return;

  _isLoadingExMat = true;
  const std::string fullPath = kMaterialFolder + "/" + path;
  Resourcer::GetMirvAsync(kMaterialFolder, path,
                          [self = Ref(this), renderer, before, fullPath](const Ref<Object>& asset, bool success) {
                            if (self) self->_isLoadingExMat = false;
                            if (!success) return;
                            const Ref<Material> extra = asset.As<Material>();
                            if (!self || !renderer || !extra || before.empty()) return Resourcer::Recycle(fullPath);
                            // The first material comes from the list as it was before the load, so
                            // an earlier extra one is replaced and not added to.
                            renderer->SetSharedMaterials({before.front(), extra});
                            self->KeepExtraMat(*extra, fullPath);
                          });
}

void Avtar::KeepExtraMat(const Material& material, const std::string& path) {
  // A second load under the same name gives the former reference back, so one is held per name.
  const std::string former = std::exchange(_extraMatPath[material.name()], path);
  if (!former.empty()) Resourcer::Recycle(former);
  ReleaseUnusedExtraMats();
}

void Avtar::ReleaseUnusedExtraMats() {
  const Ref<Renderer> renderer = RendererOf(&owner());
  // Goes through a copy, because the loop erases rows.
  for (const auto& [name, path] : std::map(_extraMatPath)) {
    if (renderer && HasMaterialOrCopy(renderer->sharedMaterials(), name)) continue;
    if (_oriMats && HasMaterialOrCopy(*_oriMats, name)) continue;
    _extraMatPath.erase(name);
    Resourcer::Recycle(path);
  }
}

void Avtar::RemoveMatByName(const std::string& namesStr) {
  const Ref<Renderer> renderer = RendererOf(&owner());
  if (!renderer) return;
  Materials materials = renderer->materials();
  // Only the first removal saves the list; a later one would save a list that is already
  // shortened.
  if (!_oriMats) _oriMats = materials;
  for (const std::string& piece : text::Split(namesStr, '|')) {
    std::erase_if(materials, [&](const Ref<Material>& each) { return each && text::Contains(each->name(), piece); });
  }
  renderer->SetSharedMaterials(std::move(materials));
  ReleaseUnusedExtraMats();
}

}  // namespace kelt
