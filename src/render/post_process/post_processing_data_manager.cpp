/*
 * Takes snapshots of the post-processing in the running scene and rebuilds it from them, one
 * document for each scene name. Saving finds the layer and the volumes and replaces the document
 * in `documents_`. Loading destroys what is there, makes a new layer object and root, and fills
 * them from a copy of the document. The layer's values are set in a callback once the layer has
 * been added, and the profiles load separately. A scene without a document gets default layer
 * values and an empty root.
 */
#include "render/post_process/post_processing_data_manager.h"

#include <algorithm>

#include "app/util/util.h"
#include "platform/base/error.h"
#include "platform/base/text.h"
#include "platform/gfx/post/builtin_effects.h"
#include "platform/gfx/post/effect_types.h"
#include "platform/gfx/post/post_process_layer.h"
#include "platform/gfx/post/post_process_volume.h"
#include "platform/world/content/scenes.h"
#include "platform/world/scene_object.h"
#include "render/post_process/scene_volumes.h"

namespace kelt {
namespace {

// Matched as parts of a name: "InitScene_2" is ignored, "Init" is not.
constexpr std::string_view kIgnoredScenes[] = {"InitScene", "Art_Shader_Edit", "InstaLODToolsScene"};
// Passed to each search below, so that inactive objects are saved too, and are not left behind
// when a scene is rebuilt.
constexpr bool kAlsoInactive = true;

void Restore(PostProcessLayer& layer, const std::optional<SaveLayerData>& data) {
  if (!data) {
    layer.volumeLayer = scene_volumes::DefaultMask();
    layer.antialiasingMode = PostProcessAntialiasing::None;
    return;
  }
  // Adds the saved layers to those the new layer already has, whereas the case without a document
  // sets the mask outright. The document holds no antialiasing mode, so that stays as it is.
  layer.volumeLayer |= data->layerMask();
  layer.transform().SetPosition(data->position);
  layer.transform().SetEulerAngles(data->rotation);
}

}  // namespace

PostProcessingDataManager& PostProcessingDataManager::Instance() {
  static PostProcessingDataManager manager;
  return manager;
}

bool PostProcessingDataManager::CheckIsIgnoreScene(std::string_view target) const {
  return std::ranges::any_of(kIgnoredScenes, [&](std::string_view name) { return text::Contains(target, name); });
}

void PostProcessingDataManager::SaveCurrentSceneData() {
  const Ref<PostProcessLayer> layer = FindObjectOfType<PostProcessLayer>(kAlsoInactive);
  std::vector<Ref<PostProcessVolume>> volumes = FindObjectsOfType<PostProcessVolume>(kAlsoInactive);
  std::erase_if(volumes, [](const Ref<PostProcessVolume>& volume) { return !volume->sharedProfile; });
  // When either is missing nothing is saved, and an earlier document for the scene remains.
  if (layer && !volumes.empty()) SaveSceneData(Scenes::activeSceneName(), *layer, volumes);
}

void PostProcessingDataManager::SaveSceneData(const std::string& sceneName, const PostProcessLayer& layer,
                                              const std::vector<Ref<PostProcessVolume>>& volumes) {
  // Replaces any former document. `data` refers to the entry in the map, so the two lines below
  // complete the stored document with the world placement that `Of` leaves at zero.
  SaveLayerData& data = documents_[sceneName] = SaveLayerData::Of(layer, volumes);
  data.position = layer.transform().position();
  data.rotation = layer.transform().eulerAngles();
}

// Gives a copy, so a document saved again in the meantime does not change one that a callback
// still holds.
std::optional<SaveLayerData> PostProcessingDataManager::DocumentOf(const std::string& sceneName) const {
  const auto found = documents_.find(sceneName);
  return found == documents_.end() ? std::nullopt : std::optional(found->second);
}

void PostProcessingDataManager::LoadSceneData(const std::string& sceneName) {
  HandleLayer(sceneName);
  HandleVolume(sceneName);
}

void PostProcessingDataManager::HandleLayer(const std::string& sceneName) {
  if (const auto former = FindObjectOfType<PostProcessLayer>(kAlsoInactive)) DestroyImmediate(&former->owner());
  const Ref<SceneObject> object = SceneObject::Create("PostProcessLayer");
  // `Restore` has to wait for this callback, since it dereferences the layer that the call adds to
  // the object.
  Util::DynamicAddLayerScript(
      object, [object, data = DocumentOf(sceneName)] { Restore(*object->GetComponent<PostProcessLayer>(), data); });
}

void PostProcessingDataManager::HandleVolume(const std::string& sceneName) {
  for (const Ref<PostProcessVolume>& volume : FindObjectsOfType<PostProcessVolume>(kAlsoInactive)) {
    // One below another has gone with it.
    if (volume) DestroyImmediate(&volume->owner());
  }
  const Ref<Transform> root = scene_volumes::ReplaceRoot();
  const std::optional<SaveLayerData> data = DocumentOf(sceneName);
  // Checked after the old volumes and root are gone, so a scene without a document still loses
  // them.
  if (!data) return;
  for (const SaveVolumeData& record : data->volumes) {
    // Uses the scene name that was asked for, which need not be the active scene's.
    scene_volumes::LoadProfile(record.Build(root), scene_volumes::ProfilePath(sceneName, record.name));
  }
}

Ref<Bloom> PostProcessingDataManager::SetBloomDefault(const Ref<PostProcessEffectSettings>& setting) const {
  // The result refers to the settings passed in, which are changed in place.
  const Ref<Bloom> bloom = setting.As<Bloom>();
  if (bloom) {
    bloom->intensity.Override(1);
    bloom->threshold.Override(0.5f);
    bloom->fastMode.Override(true);
  }
  return bloom;
}

Ref<ColorGrading> PostProcessingDataManager::SetColorGradingDefault(
    const Ref<PostProcessEffectSettings>& setting) const {
  const Ref<ColorGrading> grading = setting.As<ColorGrading>();
  if (grading) {
    grading->gradingMode.Override(GradingMode::LowDefinitionRange);
    grading->temperature.Override(0.2f);
    grading->tint.Override(0.3f);
  }
  return grading;
}

Ref<PostProcessEffectSettings> PostProcessingDataManager::CreateNewEffect(std::string_view type) const {
  const PostProcessEffectType* const effect = PostProcessEffectTypes::Find(type);
  if (!effect) Fail("There is no effect \"{}\"", type);
  const Ref<PostProcessEffectSettings> settings = effect->createSettings();
  // Takes the name from the effect and not from the argument, so a short and a full name give
  // equally named settings.
  settings->SetName(effect->name);
  settings->enabled.Override(true);
  return settings;
}

}  // namespace kelt
