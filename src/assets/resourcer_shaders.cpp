/*
 * Keeps the shaders of one bundle at hand by name. WarmupShader obtains the bundle, by opening the
 * packaged copy or by a queued download, and then a detached task loads all its shaders and fills
 * shaderDict. GetShader finds nothing until that has happened once, and from then on asks the
 * bundle itself for names the dictionary lacks. RefershShader gives the bundle up and runs the
 * same path again.
 */
#include <unordered_map>

#include "app/game_config.h"
#include "app/logger.h"
#include "assets/asset_mgr.h"
#include "assets/bundle_files.h"
#include "assets/resourcer.h"
#include "platform/base/text.h"
#include "platform/gfx/shading/shader.h"
#include "platform/world/content/bundle.h"
#include "platform/world/task.h"
#include "update/assets_behaviour.h"

namespace kelt {
namespace {

constexpr const char* kShaderBundle = "shader/shader";

/// Absent until the warm-up has finished. An empty entry remembers that the bundle lacks the shader.
std::optional<std::unordered_map<std::string, Ref<Shader>>> shaderDict;
TaskHandle warmUp;

Ref<Bundle> ShaderBundle() { return AssetMgr::instance().GetAssetBundleFromCache(kShaderBundle); }

// Without an update nobody else opens the bundle.
void OpenPackagedShaders() {
  if (!ShaderBundle() && bundle_files::IsPackaged(kShaderBundle)) AssetMgr::instance().GetAsset(kShaderBundle);
}

Task LoadShaders() {
  const Ref<Bundle> bundle = ShaderBundle();
  if (!bundle) co_return;
  const std::shared_ptr<AssetRequest> request = bundle->LoadAllAssetsAsync(&reflect::ClassOf<Shader>());
  co_await request;

  // Replaces any dictionary from an earlier warm-up, empty entries included. Nothing is awaited
  // from here on, so GetShader does not see it half filled.
  shaderDict.emplace();
  for (const Ref<Object>& asset : request->allAssets()) {
    if (const Ref<Shader> shader = asset.As<Shader>()) shaderDict->emplace(shader->name(), shader);
  }
  AssetsBehaviour::instance().loadShaderStatus = LoadShaderStatus::loadShader_Async_done;
}

void StartLoadingShaders() {
  warmUp.Stop();
  warmUp = StartDetachedTask(LoadShaders());
}

}  // namespace

void Resourcer::WarmupShader() {
  AssetsBehaviour::instance().loadShaderStatus = LoadShaderStatus::loadShader_Asyn_start;
  Logger::LogWarning("Resourcer.WarmupShader()");
  const Ref<GameConfig>& config = GameConfig::instance();
  if (config && config->useLocalAssets) {
    OpenPackagedShaders();
    return StartLoadingShaders();
  }
  DownloadAssetBundleAsync(
      kShaderBundle, [](Ref<Object>, bool) { StartLoadingShaders(); }, kNoUid, LoadPriority::AsyncHigh);
}

Ref<Shader> Resourcer::GetShader(Text path) {
  if (!shaderDict) return nullptr;
  if (const auto known = shaderDict->find(path); known != shaderDict->end()) return known->second;
  const Ref<Bundle> bundle = ShaderBundle();
  if (!bundle) return nullptr;
  // Asset names have dashes for slashes: "ui/blur" is loaded as "ui-blur" but remembered under
  // "ui/blur". A null result is stored as well, which spares the bundle further lookups.
  return (*shaderDict)[path] = bundle->LoadAsset<Shader>(text::ReplaceAll(path, "/", "-"));
}

void Resourcer::RefershShader() {
  if (shaderDict) shaderDict->clear();
  // The task must stop before the bundle is recycled, as it may still be loading from it.
  warmUp.Stop();
  Recycle(kShaderBundle, AssetMgr::instance().GetAssetsCiteByPath(kShaderBundle));
  WarmupShader();
}

void Resourcer::DropShaders() {
  warmUp.Stop();
  shaderDict.reset();
}

}  // namespace kelt
