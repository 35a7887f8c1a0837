#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/ordered_map.h"
#include "platform/world/component.h"
#include "render/post_process/scene_volumes.h"

namespace kelt {

class PostProcessLayer;
class PostProcessVolume;
struct SaveLayerData;

/// The effects that the switch table starts with. The last two are the framework's own.
enum class PostProcessingEnum {
  AmbientOcclusion,
  AutoExposure,
  Bloom,
  ChromaticAberration,
  ColorGrading,
  DepthOfField,
  Grain,
  LensDistortion,
  MotionBlur,
  ScreenSpaceReflections,
  Vignette,
  CustomFog,
  CustomBloom,
};

/// Gives the camera beside it a post-processing layer, and fills the scene with the volumes of a JSON document.
class PostProcessingController final : public Component {
 public:
  static constexpr const char* EffectTypeFormat = "Kelt.PostProcessing.{0}, Kelt";
  static constexpr const char* CustomEffectTypeFormat = "Addons.PostProcessingExtend.Effects.{0}";
  static constexpr const char* VolumeProfilePathFormat = scene_volumes::kProfilePathFormat;
  /// Of the layer "PostProcess", as it was when the last controller was created.
  static inline int DefaultMask = 0;

  /// Applies `inPutJson`. Malformed text throws before anything has changed.
  void InputJsonData();
  /// Writes `outPutJson`, when there is a layer and a root.
  void OutPutJsonData();
  /// Adds the document's layers to the volume mask, as soon as there is a layer.
  void HandleLayer(const SaveLayerData* data);
  /// Replaces the root "PostProcess" and its volumes. Their profiles load in the background.
  void HandleVolume(const SaveLayerData* data);
  bool GetHasPostData() const;
  /// Without post data: a layer, at once, and one global volume without a profile.
  void QuickStart();
  /// The global volume for models in UI views, below the object "Settings" where the scene has one.
  void CreateUIModelVolume();

  /// Switches the effect in the loaded profiles, provided there is a UI-model volume. Profiles that load later follow
  /// the switch too, but only for the stack's built-in effects.
  void SetEffectEnable(const std::string& effectName, bool enable);
  /// The names of the effects in the volumes' profiles, in the order they are met.
  const std::vector<std::string>& GetShowEffectToggles();

  /// Whether the layer is enabled.
  bool GetSwitch() const { return _switch; }
  void SetSwitch(bool enable);
  /// The number of a PostProcessAntialiasing.
  int GetAntialiasing() const { return _antiAliasing; }
  void SetAntialiasing(int index);

  /// By the names of PostProcessingEnum.
  OrderedMap<std::string, bool> effectSwitch;
  std::optional<std::string> inPutJson;
  std::optional<std::string> outPutJson;

 private:
  void OnCreate() override;
  void Start() override { CreateUIModelVolume(); }

  void CreateEffectSwitch();
  void DynamicAddLayerScript();
  void OnResourcesLoaded(const Ref<Object>& resources);
  void LoadProfile(const Ref<PostProcessVolume>& volume, const std::string& path);
  void SetVolumeSettingEnable(const PostProcessVolume& volume);

  Ref<PostProcessLayer> _layerScript;
  Ref<Transform> _volumeRoot;
  Ref<PostProcessVolume> _uiModelVolumeRoot;
  std::vector<Ref<PostProcessVolume>> _volumes;
  std::vector<std::string> existEffectSwitch;
  /// Never cleared, so a failed load is not tried again.
  bool _isLoadingResource = false;
  std::function<void()> _loadResourceCallBack;
  bool _switch = true;
  int _antiAliasing = 0;
};

}  // namespace kelt
