#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "render/post_process/save_layer_data.h"

namespace kelt {

class PostProcessEffectSettings;
struct Bloom;
struct ColorGrading;

/// Keeps a post-processing document for each scene name, in memory, and rebuilds a scene's layer and volumes from it.
class PostProcessingDataManager {
 public:
  static PostProcessingDataManager& Instance();

  /// Whether the name holds that of a scene without post-processing.
  bool CheckIsIgnoreScene(std::string_view target) const;

  /// Saves the first layer and the volumes that have a profile, when there are both.
  void SaveCurrentSceneData();
  void SaveSceneData(const std::string& sceneName, const PostProcessLayer& layer,
                     const std::vector<Ref<PostProcessVolume>>& volumes);

  void LoadSceneData(const std::string& sceneName);
  /// Destroys the object of the first layer, and makes the object "PostProcessLayer" in its place.
  void HandleLayer(const std::string& sceneName);
  /// Destroys the object of every volume, and builds the saved ones.
  void HandleVolume(const std::string& sceneName);

  /// Both give nothing for settings of another effect.
  Ref<Bloom> SetBloomDefault(const Ref<PostProcessEffectSettings>& setting) const;
  Ref<ColorGrading> SetColorGradingDefault(const Ref<PostProcessEffectSettings>& setting) const;
  /// Enabled settings of the effect with that short or full name. Throws when there is none.
  Ref<PostProcessEffectSettings> CreateNewEffect(std::string_view type) const;

  // The documents are not written anywhere, so these do nothing.
  void InitJsonData() {}
  void RefreshJsonData() {}
  void SaveJsonData() {}

  // Kept for tools; the framework reads neither.
  bool IsAutoLoading = false;
  bool IsAutoOpenWindow = true;

 private:
  PostProcessingDataManager() = default;

  std::optional<SaveLayerData> DocumentOf(const std::string& sceneName) const;

  std::map<std::string, SaveLayerData> documents_;
};

}  // namespace kelt
