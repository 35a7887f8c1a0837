/*
 * Brings post-processing to the object that carries this component. Creation fills the switch
 * table and asks for the layer, whose resources load in the background, so the settings of a
 * document wait in `_loadResourceCallBack` until there is a layer. A document passes through
 * `InputJsonData` to the layer and then to the volumes; each volume's profile loads later and
 * takes the switch states when it arrives. `QuickStart` is the way without a document. The enabled
 * state and the antialiasing number are kept in members, so they can be set before the layer
 * exists.
 */
#include "render/post_process/post_processing_controller.h"

#include <algorithm>

#include "assets/resourcer.h"
#include "platform/base/text.h"
#include "platform/gfx/post/effect_types.h"
#include "platform/gfx/post/post_process_layer.h"
#include "platform/gfx/post/post_process_volume.h"
#include "platform/reflect/class.h"
#include "platform/reflect/stored_fields.h"
#include "platform/world/content/scenes.h"
#include "platform/world/layers.h"
#include "platform/world/scene_object.h"
#include "render/post_process/save_layer_data.h"

namespace kelt {
namespace {

constexpr const char* kResourcesPath = "mirvs/postprocessing/PostProcessResources";
constexpr const char* kUiModelProfilePath = "mirvs/postprocessing/UIModelVolume";
constexpr const char* kUiModelVolumeName = "UIModelVolume";

using SettingsList = std::vector<Ref<PostProcessEffectSettings>>;

// Puts the name into the format and looks up the result: "Bloom" with `EffectTypeFormat` becomes
// "Kelt.PostProcessing.Bloom, Kelt". Gives null for an unknown name.
const PostProcessEffectType* FindEffect(const char* format, const std::string& name) {
  return PostProcessEffectTypes::Find(text::Format(format, {name}));
}

// An absent volume or profile gives an empty list. The list is a copy, so dropping its empty slots
// leaves the profile's own list alone, while its elements still refer to the profile's settings.
// Callers may dereference each element.
SettingsList SettingsOf(const PostProcessVolume* volume) {
  SettingsList settings = volume && volume->sharedProfile ? volume->sharedProfile->settings : SettingsList();
  std::erase_if(settings, [](const auto& setting) { return !setting; });
  return settings;
}

void SwitchEffect(const Ref<PostProcessVolume>& volume, const PostProcessEffectType& type, bool active) {
  for (const auto& setting : SettingsOf(volume.get())) {
    if (type.Matches(*setting)) setting->active = active;
  }
}

Ref<SceneObject> CreateChild(std::string name, const Ref<Transform>& parent, std::string_view layerName) {
  const Ref<SceneObject> child = SceneObject::Create(std::move(name));
  child->transform().SetParent(parent);
  child->SetLayer(Layers::NameToLayer(layerName));
  return child;
}

}  // namespace

void PostProcessingController::OnCreate() {
  // Must come before the layer is requested, because `OnResourcesLoaded` adds this mask to the
  // layer.
  DefaultMask = scene_volumes::DefaultMask();
  CreateEffectSwitch();
  DynamicAddLayerScript();
}

void PostProcessingController::CreateEffectSwitch() {
  if (!effectSwitch.empty()) return;
  // Runs from 0 to `CustomBloom`, 12, which gives 13 entries, all on. An enumerator added after
  // `CustomBloom` would be left out unless this bound moves too.
  for (int effect = 0; effect <= static_cast<int>(PostProcessingEnum::CustomBloom); ++effect) {
    effectSwitch.emplace(reflect::EnumName(static_cast<PostProcessingEnum>(effect)), true);
  }
}

void PostProcessingController::DynamicAddLayerScript() {
  if (_layerScript) return;
  _layerScript = GetComponent<PostProcessLayer>();
  // A layer that is already on the object is taken as it is; just its enabled state is set.
  if (_layerScript) return _layerScript->SetEnabled(_switch);
  // The first call finds false and goes on to load; later calls stop here while there is still no
  // layer.
  if (std::exchange(_isLoadingResource, true)) return;
  Resourcer::GetAsset(kResourcesPath, [self = Ref(this)](const Ref<Object>& resources, bool success) {
    if (!success) return;
    // The controller may be gone when the asset arrives, and then the asset is given back.
    if (!self) return Resourcer::Recycle(kResourcesPath);
    self->OnResourcesLoaded(resources);
  });
}

void PostProcessingController::OnResourcesLoaded(const Ref<Object>& resources) {
  // `QuickStart` may have added a layer meanwhile.
  _layerScript = owner().GetOrAddComponent<PostProcessLayer>();
  _layerScript->Init(resources.As<PostProcessResources>());
  _layerScript->volumeTrigger = &transform();
  // Adds to the mask instead of replacing it, so bits that the layer already has survive.
  _layerScript->volumeLayer |= DefaultMask;
  _layerScript->SetEnabled(_switch);
  // Comes last, since the callback uses `_layerScript` and may add the document's layers to the
  // mask.
  if (_loadResourceCallBack) _loadResourceCallBack();
}

void PostProcessingController::CreateUIModelVolume() {
  const Ref<SceneObject> settings = SceneObject::Find("Settings");
  if (!settings) return;
  const Ref<Transform> found = settings->transform().Find(kUiModelVolumeName);
  // An existing child is reused, and a volume found on it keeps its settings and profile. Only a
  // newly added volume is made global and given the profile.
  SceneObject& object = found ? found->owner() : *CreateChild(kUiModelVolumeName, &settings->transform(), "UIModel");
  _uiModelVolumeRoot = object.GetComponent<PostProcessVolume>();
  if (_uiModelVolumeRoot) return;
  _uiModelVolumeRoot = object.AddComponent<PostProcessVolume>();
  _uiModelVolumeRoot->isGlobal = true;
  LoadProfile(_uiModelVolumeRoot, kUiModelProfilePath);
}

void PostProcessingController::InputJsonData() {
  if (!inPutJson || inPutJson->empty()) return;
  const Json document = Json::Parse(*inPutJson);
  // Valid JSON that is not an object, such as a list, is ignored.
  if (!document.IsObject()) return;
  const auto data = reflect::ReadJson<SaveLayerData>(document);
  HandleLayer(&data);
  HandleVolume(&data);
}

void PostProcessingController::OutPutJsonData() {
  const Ref<PostProcessLayer> layer = GetComponent<PostProcessLayer>();
  const Ref<SceneObject> root = SceneObject::Find(scene_volumes::kName);
  if (!layer || !root) return;
  std::vector<Ref<PostProcessVolume>> volumes;
  // Takes direct children only. One without a volume adds an empty entry, which
  // `SaveLayerData::Of` leaves out. The layer's position and rotation are written as zero, because
  // `Of` does not fill them.
  for (const Transform* child : root->transform().childSpan())
    volumes.push_back(child->GetComponent<PostProcessVolume>());
  outPutJson = reflect::WriteJson(SaveLayerData::Of(*layer, volumes)).Dump();
}

void PostProcessingController::HandleLayer(const SaveLayerData* data) {
  if (!data) return;
  // The mask is copied because `data` may be gone when this runs. Antialiasing and the switch are
  // read at that time, so changes made while the resources load still count.
  _loadResourceCallBack = [this, mask = data->layerMask()] {
    _layerScript->volumeLayer |= mask;
    _layerScript->antialiasingMode = static_cast<PostProcessAntialiasing>(_antiAliasing);
    _layerScript->SetEnabled(_switch);
  };
  DynamicAddLayerScript();
  // With a layer present the settings apply now, otherwise `OnResourcesLoaded` applies them.
  // Running the callback twice does no harm: it adds the same bits and assigns current values.
  if (_layerScript) _loadResourceCallBack();
}

void PostProcessingController::HandleVolume(const SaveLayerData* data) {
  if (!data) return;
  _volumeRoot = scene_volumes::ReplaceRoot();
  _volumes.clear();
  for (const SaveVolumeData& record : data->volumes) {
    const Ref<PostProcessVolume> volume = record.Build(_volumeRoot);
    // The path uses the active scene: volume "a" in scene "Town" loads
    // "mirvs/postprocessing/Town_a".
    LoadProfile(volume, scene_volumes::ProfilePath(Scenes::activeSceneName(), record.name));
    _volumes.push_back(volume);
  }
}

bool PostProcessingController::GetHasPostData() const { return _layerScript && _volumeRoot; }

void PostProcessingController::QuickStart() {
  if (GetHasPostData()) return;
  _layerScript = owner().GetOrAddComponent<PostProcessLayer>();
  _layerScript->volumeTrigger = &transform();
  _layerScript->volumeLayer = DefaultMask;
  _layerScript->antialiasingMode = PostProcessAntialiasing::None;
  _volumeRoot = scene_volumes::ReplaceRoot();
  CreateChild("process1", _volumeRoot, scene_volumes::kName)->AddComponent<PostProcessVolume>()->isGlobal = true;
}

void PostProcessingController::LoadProfile(const Ref<PostProcessVolume>& volume, const std::string& path) {
  scene_volumes::LoadProfile(volume, path, [self = Ref(this), volume] {
    // Runs after the profile is assigned, since the switches are written into the profile's
    // settings.
    if (self) self->SetVolumeSettingEnable(*volume);
  });
}

void PostProcessingController::SetVolumeSettingEnable(const PostProcessVolume& volume) {
  const SettingsList settings = SettingsOf(&volume);
  for (const auto& [name, on] : effectSwitch) {
    const PostProcessEffectType* const type = FindEffect(EffectTypeFormat, name);
    // A name without a built-in type matches nothing here, so its entry is passed over.
    const auto first = std::ranges::find_if(settings, [&](const auto& s) { return type && type->Matches(*s); });
    if (first != settings.end()) (*first)->active = on;
  }
}

void PostProcessingController::SetEffectEnable(const std::string& effectName, bool enable) {
  // A name that is not in the table is not added, though its effect can still be switched below.
  if (effectSwitch.contains(effectName)) effectSwitch[effectName] = enable;
  const PostProcessEffectType* type = FindEffect(EffectTypeFormat, effectName);
  if (!type) type = FindEffect(CustomEffectTypeFormat, effectName);
  if (!type || !_uiModelVolumeRoot) return;
  for (const Ref<PostProcessVolume>& volume : _volumes) SwitchEffect(volume, *type, enable);
  SwitchEffect(_uiModelVolumeRoot, *type, enable);
}

const std::vector<std::string>& PostProcessingController::GetShowEffectToggles() {
  std::vector<Ref<PostProcessVolume>> volumes;
  if (_volumeRoot) volumes = _volumeRoot->GetComponentsInChildren<PostProcessVolume>();
  // May be empty, which `SettingsOf` accepts.
  volumes.push_back(_uiModelVolumeRoot);

  // The result refers to this member and is rebuilt by each call, so a caller that needs the names
  // for longer must copy them.
  existEffectSwitch.clear();
  for (const Ref<PostProcessVolume>& volume : volumes) {
    for (const auto& setting : SettingsOf(volume.get())) {
      const PostProcessEffectType* const type = PostProcessEffectTypes::Of(*setting);
      // Keeps the first of equal names: volumes with A, B and B, C give A, B, C.
      if (type && std::ranges::count(existEffectSwitch, type->name) == 0) existEffectSwitch.push_back(type->name);
    }
  }
  return existEffectSwitch;
}

void PostProcessingController::SetSwitch(bool enable) {
  // The new state is kept even without a layer, and is applied when one is found or loaded.
  // Setting the same value again does not touch the layer.
  if (std::exchange(_switch, enable) != enable && _layerScript) _layerScript->SetEnabled(enable);
}

void PostProcessingController::SetAntialiasing(int index) {
  // Without a layer the number is just stored, and the callback of `HandleLayer` reads it from
  // there.
  if (std::exchange(_antiAliasing, index) != index && _layerScript) {
    _layerScript->antialiasingMode = static_cast<PostProcessAntialiasing>(index);
  }
}

}  // namespace kelt
