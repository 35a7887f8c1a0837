/*
 * Swaps the shaders of an object's materials for the variants that suit where it is shown, and
 * back again. ChangeShader records each material's initial shader by material name, then goes from
 * that record through ShaderPathDic, ShaderConnection and ShaderDic to a loaded shader.
 * ResetShader uses the same record but skips the variants, and does nothing until ChangeShader has
 * filled ShaderDic. Since each switch starts from the record and not from the present shader,
 * switches can follow one another in any order. The tables and the record are static, so they are
 * shared by all objects.
 */
#include "assets/resourcer.h"
#include "platform/gfx/renderers/renderer.h"
#include "platform/world/scene_object.h"
#include "render/character/avtar.h"

namespace kelt {
namespace {

using ShaderEnum = Avtar::ShaderEnum;
using ShaderType = Avtar::ShaderType;
using enum Avtar::ShaderEnum;

// The last two variants are the same for each base, so a material found with one of them does not
// show its base. ForceSaveOriShader settles that.
std::map<ShaderType, ShaderEnum> Variants(ShaderEnum x, ShaderEnum ui, ShaderEnum uiLight) {
  return {{ShaderType::X, x},
          {ShaderType::UI, ui},
          {ShaderType::UILight, uiLight},
          {ShaderType::UIPBR, PBR_UI},
          {ShaderType::UICreateShow, CreateShow_UI}};
}

// Scripts may have changed any of the tables, so no row can be counted on.
template <class Map>
const typename Map::mapped_type* Find(const Map& map, const typename Map::key_type& key) {
  const auto found = map.find(key);
  return found == map.end() ? nullptr : &found->second;
}

// Null means that there is no member or no loaded shader for it; SwitchKeepingQueue then leaves
// the material's shader alone.
Ref<Shader> Loaded(const ShaderEnum* member) {
  const Ref<Shader>* const shader = member ? Find(Avtar::ShaderDic, *member) : nullptr;
  return shader ? *shader : nullptr;
}

// A material first seen with the PBR_UI shader is recorded under the name of the NewEntity shader.
// If either of the two is not loaded, the row is passed over.
std::string NameToRecord(const Ref<Shader>& shader) {
  for (const auto& [from, to] : Avtar::ForceSaveOriShader) {
    const Ref<Shader> shared = Loaded(&from), base = Loaded(&to);
    if (shared && base && shared->name() == shader->name()) return base->name();
  }
  return shader->name();
}

// The material needs a record already, because `at` throws without one. A recorded name that
// ShaderPathDic lacks gives null.
const ShaderEnum* InitialShader(const Material& material) {
  return Find(Avtar::ShaderPathDic, Avtar::saveMatOriShader.at(material.name()));
}

const ShaderEnum* VariantOf(const ShaderEnum* base, ShaderType type) {
  const auto* const variants = base ? Find(Avtar::ShaderConnection, *base) : nullptr;
  return variants ? Find(*variants, type) : nullptr;
}

void SwitchKeepingQueue(Material& material, const ShaderEnum* member) {
  // Read before the switch and written back after it, so the queue stays the same whatever the new
  // shader brings.
  const int queue = material.renderQueue();
  if (const Ref<Shader> shader = Loaded(member)) material.SetShader(shader);
  material.SetRenderQueue(queue);
}

Avtar::Materials MaterialsWithShaders(const Ref<Renderer>& renderer, bool shared) {
  if (!renderer) return {};
  Avtar::Materials materials = shared ? renderer->sharedMaterials() : renderer->materials();
  // Callers use the material and its shader without a check, so the empty ones go here.
  std::erase_if(materials, [](const Ref<Material>& material) { return !material || !material->shader(); });
  return materials;
}

}  // namespace

OrderedMap<std::string, ShaderType> Avtar::ShaderTypeSign = {
    {"x", ShaderType::X},
    {"ui", ShaderType::UI},
    {"ui_light", ShaderType::UILight},
    {"ui_pbr", ShaderType::UIPBR},
    {"ui_createShow", ShaderType::UICreateShow},
};

OrderedMap<std::string, ShaderEnum> Avtar::ShaderPathDic = {
    {"GameX/Hero", Hero},
    {"GameX/Hero_X", Hero_X},
    {"GameX/Hero_UI", Hero_UI},
    {"GameX/Hero_UI_Light", Hero_UI_Light},
    {"GameX/Entity/SphereRealm", SphereRealm},
    {"GameX/Entity/SphereRealm_UI", SphereRealm_UI},
    {"GameX/Entity/SphereRealm_X", SphereRealm_X},
    {"GameX/Entity/Ride", Ride},
    {"GameX/Entity/Ride_UI", Ride_UI},
    {"GameX/Entity/Ride_X", Ride_X},
    {"GameX/Entity/Wing", Wing},
    {"GameX/Entity/Wing_UI", Wing_UI},
    {"GameX/Entity/Wing_X", Wing_X},
    {"GameX/NewEntity", NewEntity},
    {"GameX/NewEntity_X", NewEntity_X},
    {"GameX/NewEntity_UI", NewEntity_UI},
    {"GameX/NewEntity_Light", NewEntity_Light},
    {"KTMBCharacter_PBR_UI", PBR_UI},
    {"GameX/Hero_creatShow_alone", CreateShow_UI},
    {"GameX/PBR", PBR},
    {"GameX/PBR_X", PBR_X},
};

// Only bases have rows: a material recorded with Hero_X finds no variant and keeps its shader.
std::map<ShaderEnum, std::map<ShaderType, ShaderEnum>> Avtar::ShaderConnection = {
    {Hero, Variants(Hero_X, Hero_UI, Hero_UI_Light)},
    {SphereRealm, Variants(SphereRealm_X, SphereRealm_UI, SphereRealm_UI)},
    {Ride, Variants(Ride_X, Ride_UI, Ride_UI)},
    {Wing, Variants(Wing_X, Wing_UI, Wing_UI)},
    {NewEntity, Variants(NewEntity_X, NewEntity_UI, NewEntity_Light)},
    {PBR, Variants(PBR_X, PBR, PBR)},
};

OrderedMap<ShaderEnum, ShaderEnum> Avtar::ForceSaveOriShader = {{PBR_UI, NewEntity}, {CreateShow_UI, NewEntity}};
std::map<ShaderEnum, Ref<Shader>> Avtar::ShaderDic;
std::map<std::string, std::string> Avtar::saveMatOriShader;

void Avtar::ChangeShader(const Ref<SceneObject>& object, const std::string& type, bool isArtEditing) {
  // Has to run before NameToRecord, which compares against the loaded shaders.
  if (!std::exchange(_initShader, true)) {
    for (const auto& [path, member] : ShaderPathDic) ShaderDic[member] = Resourcer::GetShader(path);
  }
  const ShaderType* const situation = Find(ShaderTypeSign, type);
  if (!situation) return;
  for (const Ref<Material>& material : MaterialsWithShaders(RendererOf(object), isArtEditing)) {
    // The first record stays, so a variant set by an earlier call is not taken for the initial
    // shader of that name.
    const bool firstSeen = saveMatOriShader.try_emplace(material->name(), NameToRecord(material->shader())).second;
    // Comes before the switch, which would otherwise carry the alpha test queue over to the new
    // shader.
    if (firstSeen && material->renderQueue() == RenderQueue::kAlphaTest) {
      material->SetRenderQueue(RenderQueue::kFromShader);
    }
    // For a material recorded as "GameX/Entity/Ride", "ui_light" leads to Ride and then to
    // Ride_UI, which serves both UI types.
    SwitchKeepingQueue(*material, VariantOf(InitialShader(*material), *situation));
  }
}

void Avtar::ResetShader(const Ref<SceneObject>& object, bool isArtEditing) {
  if (!_initShader) return;
  for (const Ref<Material>& material : MaterialsWithShaders(RendererOf(object), isArtEditing)) {
    // Gives a material that ChangeShader has not met a record, so that InitialShader can look it
    // up.
    saveMatOriShader.try_emplace(material->name(), material->shader()->name());
    SwitchKeepingQueue(*material, InitialShader(*material));
  }
}

}  // namespace kelt
