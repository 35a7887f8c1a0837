/*
 * Loads assets from bundles and keeps them in a cache with reference counts, keyed by lower-case
 * path. GetAsset looks at the refused keys, then at the cache, and only then opens a file, whose
 * content Admit stores. A reference that was taken has to be given back through UnLoadAsset, which
 * releases the entry when the count runs out. notExistFiles holds the refused keys, and
 * discardedFiles_ marks those that a good copy in the local cache makes loadable again. Step has
 * to be called regularly, since it drives the async loads and the deferred sweeps.
 */
#include "assets/asset_mgr.h"

#include <algorithm>

#include "app/game_config.h"
#include "app/logger.h"
#include "app/util/file_tool.h"
#include "app/util/object_pool.h"
#include "assets/asset_const.h"
#include "assets/bundle_files.h"
#include "assets/resourcer.h"
#include "platform/base/crypto.h"
#include "platform/base/files.h"
#include "platform/base/text.h"
#include "platform/base/time.h"
#include "platform/reflect/class.h"
#include "platform/script/lua_machine.h"
#include "platform/world/content/bundle.h"
#include "platform/world/content/resources.h"
#include "platform/world/scene_object.h"
#include "render/character/avtar.h"
#include "update/version_mgr.h"

namespace kelt {
namespace {

constexpr double kSecondsBetweenSweeps = 2;

std::string TextOf(const Ref<Object>& object) { return object ? object->ToString() : "null"; }

}  // namespace

// The fields are emptied before their contents are released, so a second call finds nothing to do.
// With full false only the bundle goes, and obj stays in the entry.
void AssetMgr::AssetInfo::DestroyBundle(bool full) {
  if (full) {
    const Ref<Object> asset = std::exchange(obj, nullptr);
    if (asset.As<SceneObject>()) {
      DestroyImmediate(asset);
    } else if (asset) {
      Resources::UnloadAsset(asset);
    }
  }
  if (const Ref<Bundle> bundle = std::exchange(ab, nullptr)) bundle->Unload(full);
}

void AssetMgr::AssetInfo::Clear() {
  DestroyBundle(true);
  // UpdateAssetInfoInCache adds to cite, so a reused entry must start at 0: a leftover 2 would
  // turn its first reference into 3.
  cite = 0;
  type = AssetType::def;
}

std::string AssetMgr::AssetInfo::ToString() const {
  return fmt::format("[AssetInfo:ab={},obj={},type={},cite={}]", TextOf(ab), TextOf(obj), reflect::EnumName(type),
                     cite);
}

AssetMgr& AssetMgr::instance() {
  static AssetMgr manager;
  return manager;
}

Ref<Bundle> AssetMgr::_LoadFromFile(const std::string& absolutePath, const std::string& relativePath,
                                    std::unique_ptr<BundleReading> reading) {
  const uint32_t crc = VersionMgr::instance().GetBundleCRC(relativePath);
  // A prepared reading is used only if it belongs to this very file and to the CRC expected now.
  // Otherwise the file is opened afresh.
  const bool readAlready = reading && reading->path() == absolutePath && reading->crc() == crc;
  const Ref<Bundle> bundle = readAlready ? reading->Open() : Bundle::LoadFromFile(absolutePath, crc);
  // A copy outside the local cache is neither deleted nor marked here, even when it fails to open.
  if (!absolutePath.starts_with(AssetConst::localCacheURI)) return bundle;

  AssetMgr& self = instance();
  if (!bundle) {
    self._localFile.erase(relativePath);
    // The copy that failed is removed, and the mark lets a later good copy lift the refusal of
    // this key.
    if (FileTool::DeleteFile(absolutePath)) self.discardedFiles_.insert(relativePath);
  } else if (self.discardedFiles_.erase(relativePath) > 0) {
    // The keys in this set are lower case and relativePath is compared as it is, so it must
    // already be lower case to match.
    self.notExistFiles.erase(relativePath);
  }
  return bundle;
}

void AssetMgr::Step() {
  AsyncLoadHandler();
  // GC(false) sets gcFlg to 1, so the next Step brings it to 0 and sweeps. Requests made between
  // two steps merge into one.
  if (gcFlg > 0 && --gcFlg == 0) GC_ing(false);
}

void AssetMgr::Clear() {
  Avtar::Clear();
  ObjectPool::Clear();
  Resourcer::Clear();
  ClearLoaders();
  UnloadAll();
  ClearNotExistFiles();
  // The forced sweep comes last, so that it covers what the calls above have let go.
  GC_ing(true);
}

void AssetMgr::UnloadAll() {
  // The dictionary is emptied before the entries go back to the pool, and their reference counts
  // are ignored.
  for (auto& [key, info] : std::exchange(_assetsDictionary, {})) ObjectPool::ReturnInstance(std::move(info));
}

// The type and the flag have no effect here. Null does not always mean failure: a scene bundle is
// cached and counted but has no object to return.
Ref<Object> AssetMgr::GetAsset(std::string_view path, AssetType, bool) {
  const std::string key = text::ToLower(path);
  if (notExistFiles.contains(key)) return nullptr;
  // The cache comes before the download check, so an entry that is already loaded is still served
  // after newer content is listed.
  if (const AssetInfo* info = TakeReference(key)) return info->obj;
  if (AwaitsDownload(key)) {
    RefuseUntilDownloaded(key);
    return nullptr;
  }

  if (bundle_files::IsValidKey(key)) {
    const std::string cached = bundle_files::CachedFile(key);
    const std::string file = files::IsFile(cached) ? cached : bundle_files::PackagedFile(key);
    if (const Ref<Bundle> bundle = bundle_files::OpenLocal(key, file)) return Admit(key, bundle, 1);
  }
  // From here on the key is answered with null without touching the disk, until the refusal is
  // lifted or cleared.
  AddToTotExistFiles(key);
  return nullptr;
}

Ref<Object> AssetMgr::Admit(const std::string& key, const Ref<Bundle>& bundle, int references) {
  const Ref<Object> asset = bundle->isSceneBundle() ? nullptr : bundle->LoadAsset(paths::FileName(key));
  UpdateAssetInfoInCache(key, bundle, asset, AssetConst::GetAssetType(key), references);
  return asset;
}

// True means that the key has to wait for its download, false that the copy on the device may be
// opened.
bool AssetMgr::AwaitsDownload(const std::string& key) {
  // In mode Check, and without the update, the files on the device are what the game runs with. Until a list of this
  // run names the key, nothing newer is known, and the copy on the device opens unchecked.
  const VersionMgr& update = VersionMgr::instance();
  if (useLocalAsset || update.GetDeliverState() == DeliverServerEnum::Check || !update.NeedDownloadFile(key) ||
      !update.IsListed(key)) {
    return false;
  }
  // The copy that the load would open may hold what the list names: a run that ended before it recorded a download
  // leaves the new content cached and the key pending, and a version that takes a change back names the packaged one.
  if (!bundle_files::IsValidKey(key)) return true;
  const std::string cached = bundle_files::CachedFile(key);
  const std::string file = files::IsFile(cached) ? cached : bundle_files::PackagedFile(key);
  try {
    return !files::IsFile(file) || crypto::Crc32OfFile(file) != update.GetBundleCRC(key);
  } catch (const std::exception&) {
    // A file that cannot be read counts as not matching, so the key waits for the download.
    return true;
  }
}

void AssetMgr::RefuseUntilDownloaded(const std::string& key) {
  // The copy on the device would only fail the new CRC, so it is not opened.
  Logger::LogError(
      "AssetMgr.GetAsset() {} changed in the newer version and is not downloaded, and a synchronous load never "
      "downloads. Put it on the preload list (\"preload\" in project.json), or load it asynchronously.",
      key);
  notExistFiles.insert(key);
  // Being in both sets frees the key once _LoadFromFile opens a good copy from the local cache. In
  // notExistFiles alone it would stay refused until ClearNotExistFiles.
  discardedFiles_.insert(key);
}

// Expects a lower-case key. The pointer is borrowed from the dictionary and must not be used once
// the entry is removed.
AssetMgr::AssetInfo* AssetMgr::Find(const std::string& key) const {
  const auto found = _assetsDictionary.find(key);
  return found == _assetsDictionary.end() ? nullptr : found->second.get();
}

AssetMgr::AssetInfo* AssetMgr::TakeReference(const std::string& key) {
  AssetInfo* info = Find(key);
  if (info) ++info->cite;
  return info;
}

// A hit counts as a new reference, to be given back with UnLoadAsset. A hashPath that is not empty
// serves as the key unchanged, without lower-casing.
AssetMgr::AssetInfo* AssetMgr::GetAssetInfoInCache(std::string_view path, std::string_view hashPath) {
  return TakeReference(hashPath.empty() ? text::ToLower(path) : std::string(hashPath));
}

Ref<Bundle> AssetMgr::GetAssetBundleFromCache(const std::string& path) const {
  const AssetInfo* info = Find(path);
  return info ? info->ab : nullptr;
}

int AssetMgr::GetAssetsCiteByPath(std::string_view path) const {
  const AssetInfo* info = Find(text::ToLower(path));
  return info ? info->cite : 0;
}

void AssetMgr::UpdateAssetInfoInCache(std::string_view path, Ref<Bundle> ab, Ref<Object> obj, AssetType type, int num) {
  std::shared_ptr<AssetInfo>& info = _assetsDictionary[text::ToLower(path)];
  // Only a new entry takes the bundle, object and type. For a known key just the count grows, for
  // example from 2 to 3 with num 1.
  if (!info) {
    info = ObjectPool::GetInstance<AssetInfo>();
    info->ab = std::move(ab);
    info->obj = std::move(obj);
    info->type = type;
  }
  info->cite += num;
}

void AssetMgr::UnLoadAsset(std::string_view path, int num) {
  const auto found = _assetsDictionary.find(text::ToLower(path));
  if (found == _assetsDictionary.end()) return;
  found->second->cite -= num;
  // extract takes the entry out of the dictionary before it goes to the pool. A count of 1 less
  // num 1 gives 0 and releases it, and so does a result below 0.
  if (found->second->cite <= 0) ObjectPool::ReturnInstance(std::move(_assetsDictionary.extract(found).mapped()));
}

void AssetMgr::UnLoadAssetBundle(std::string_view path) {
  if (AssetInfo* info = Find(text::ToLower(path))) info->DestroyBundle(false);
}

std::string AssetMgr::GetCacheInfo() const {
  std::vector<std::string> lines;
  for (const auto& [key, info] : _assetsDictionary) lines.push_back(key + ":" + info->ToString() + "\n");
  std::ranges::sort(lines);
  return text::Join(lines, "");
}

void AssetMgr::AddToTotExistFiles(std::string_view path) {
  Logger::Log("AssetMgr.AddToTotExistFiles() path:{}", path);
  notExistFiles.insert(text::ToLower(path));
}

void AssetMgr::ClearNotExistFiles() {
  notExistFiles.clear();
  discardedFiles_.clear();
}

bool AssetMgr::IsRefused(std::string_view path) const { return notExistFiles.contains(text::ToLower(path)); }

bool AssetMgr::CouldNotStore(std::string_view path) const { return unstorable_.contains(text::ToLower(path)); }

void AssetMgr::LoadUpdateScene(const std::string& level, LoadProgressCallback onProgress, AssetCallback onCompleted,
                               int uid) {
  // Only the latest path is kept, and it is what DestroyLastScene and CleanSceneBundle act on.
  _lastBundleLevel = AssetConst::GetAssetDir(AssetType::scene) + level;
  GetAssetAsync(_lastBundleLevel, AssetType::def, std::move(onCompleted), std::move(onProgress), false, uid);
}

void AssetMgr::DestroyLastScene() {
  if (_lastBundleLevel.empty()) return;
  Resourcer::ClearLoadPriorityQueue(LoadPriority::Scene);
  // Emptying the stored path makes a second call do nothing, so the reference is not given back
  // twice.
  UnLoadAsset(std::exchange(_lastBundleLevel, {}));
}

// The entry and its count stay, so DestroyLastScene still has a reference to release.
void AssetMgr::CleanSceneBundle() { UnLoadAssetBundle(_lastBundleLevel); }

void AssetMgr::GC(bool force) {
  if (force) {
    GC_ing(true);
  } else {
    gcFlg = 1;
  }
}

void AssetMgr::GC_ing(bool force) {
  const double now = Time::realtimeSinceStartup();
  // After a sweep at 10.0 seconds, an unforced call at 11.5 returns at once and one at 12.0 runs.
  // A deferred request that returns here is dropped, as Step has already set gcFlg to 0.
  if (!force && now - _lastUnloadTime < kSecondsBetweenSweeps) return;
  Resources::UnloadUnusedAssets();
  LuaMachine::CollectGarbage();
  _lastUnloadTime = now;
  if (force && debugFlg) Logger::Log(GetCacheInfo());
}

}  // namespace kelt
