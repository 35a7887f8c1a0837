#include "update/download/bundle_loader.h"

#include "app/engine.h"
#include "app/game_config.h"
#include "app/util/file_tool.h"
#include "platform/base/files.h"
#include "platform/world/content/asset.h"
#include "platform/world/scene_object.h"
#include "update/download/download_manager.h"

namespace kelt {
namespace {

Task LoadTemplate(Ref<Bundle> bundle, std::string name, std::function<void(Ref<SceneObject>)> onComplete) {
  Ref<SceneObject> loaded;
  if (bundle) {
    const std::shared_ptr<AssetRequest> request = bundle->LoadAssetAsync(name, &reflect::ClassOf<SceneObject>());
    co_await request;
    loaded = request->asset().As<SceneObject>();
  }
  if (onComplete) onComplete(loaded);
}

}  // namespace

void BundleLoader::Unload(bool unloadAllLoadedObjects) {
  if (const Ref<Bundle> bundle = std::exchange(_bundle, nullptr)) bundle->Unload(unloadAllLoadedObjects);
}

Ref<SceneObject> BundleLoader::GetMirv(const std::string& name) const { return GetAsset<SceneObject>(name); }
Ref<SceneObject> BundleLoader::GetQuorl(const std::string& name) const { return Instantiate(GetMirv(name)); }

void BundleLoader::GetMirvAsync(const std::string& name, std::function<void(Ref<SceneObject>)> onComplete) const {
  Engine::instance()->StartTask(LoadTemplate(_bundle, name, std::move(onComplete)));
}

std::optional<Bytes> BundleLoader::GetBytes(const std::string& name) const {
  const Ref<TextAsset> asset = GetAsset<TextAsset>(name);
  return asset ? std::optional(asset->bytes()) : std::nullopt;
}

std::optional<std::string> BundleLoader::GetText(const std::string& name) const {
  const Ref<TextAsset> asset = GetAsset<TextAsset>(name);
  return asset ? std::optional(std::string(asset->text())) : std::nullopt;
}

const reflect::Class* BundleLoader::GetClass(const std::string& name, const std::string& assetName) const {
  if (GetAsset<TextAsset>(assetName))
    Log::Error("Error: the module {} of the class {} cannot be authenticated", assetName, name);
  return nullptr;
}

void BundleLoader::_Download(Action loadComplete, Action loadError) {
  if (!paths::IsConfined(_versionBundle.url) || !paths::IsConfined(_versionBundle.id)) {
    Log::Error("Error: the bundle {} at {} leaves the cache folder", _versionBundle.id, _versionBundle.url);
    if (loadError) loadError();
    return;
  }
  if (FileTool::ReadAllText(sideFile()) == std::to_string(_versionBundle.crc) && _LoadBundleFromFile()) {
    return _LoadComplete(loadComplete);
  }
  DownloadManager::instance().Download(_versionBundle.url, [loader = weak_from_this(), loadComplete](bool success) {
    if (!success) return;
    // The queue may answer on any thread.
    Engine::Enqueue([loader, loadComplete] {
      if (const auto self = loader.lock()) self->OnDownloaded(loadComplete);
    });
  });
}

void BundleLoader::OnDownloaded(const Action& loadComplete) {
  if (!_LoadBundleFromFile()) return;
  if (!FileTool::WriteAllText(sideFile(), std::to_string(_versionBundle.crc))) {
    Log::Error("Error: Write file-crc Error - {}", _versionBundle.url);
  }
  _LoadComplete(loadComplete);
}

bool BundleLoader::_LoadBundleFromFile() {
  std::optional<Bytes> bytes = FileTool::ReadBytesFromFile(GameConfig::instance()->cachePath() + _versionBundle.url);
  Unload(false);
  if (bytes) _bundle = Bundle::LoadFromMemory(std::move(*bytes));
  return static_cast<bool>(_bundle);
}

void BundleLoader::_LoadComplete(const Action& loadComplete) {
  _isLoadComplete = true;
  if (loadComplete) loadComplete();
  // By index and by copy: a waiter may add another.
  for (size_t index = 0; index < _onLoadComplete.size(); ++index) {
    if (const Action waiter = _onLoadComplete[index]) waiter();
  }
  _onLoadComplete.clear();
}

std::string BundleLoader::sideFile() const { return GameConfig::instance()->cachePath() + _versionBundle.id + "_crc"; }

}  // namespace kelt
