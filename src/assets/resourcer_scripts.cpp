/*
 * Hands out Lua chunks that lie as text assets in bundles, each one once. The first request for a
 * bundle loads all its chunks into an index, and later requests take theirs from it without
 * opening the bundle. A chunk taken is gone until ClearLuaBytes drops the indexes and the next
 * request builds them anew.
 */
#include <unordered_map>

#include "app/game_config.h"
#include "app/logger.h"
#include "app/util/util.h"
#include "assets/asset_mgr.h"
#include "assets/resourcer.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/text.h"
#include "platform/world/content/asset.h"
#include "platform/world/content/bundle.h"

namespace kelt {
namespace {

using ChunkIndex = std::unordered_map<std::string, Ref<TextAsset>>;

/// By bundle: the chunks that have not been handed out yet.
std::unordered_map<std::string, ChunkIndex> luaBytes;

std::string ChunkKey(std::string_view name) { return text::ToLower(paths::Stem(name)); }

/// Keeps a reference to the bundle only when it returns an index.
std::optional<ChunkIndex> IndexBundle(const std::string& key) {
  Resourcer::GetAsset(key);
  const Ref<Bundle> bundle = AssetMgr::instance().GetAssetBundleFromCache(key);
  if (!bundle) {
    Resourcer::Recycle(key);
    return std::nullopt;
  }
  ChunkIndex index;
  for (const std::string& name : bundle->GetAllAssetNames()) {
    const Ref<TextAsset> chunk = bundle->LoadAsset<TextAsset>(name);
    // Assets that do not load as text are passed over. Two names with the same key are fatal,
    // since GetLua could reach only one of them.
    if (!chunk || index.emplace(ChunkKey(name), chunk).second) continue;
    const std::string message = "Resourcer.GetLua() 不能有相同的lua文件名:" + ChunkKey(name);
    Logger::LogError(message);
    Resourcer::Recycle(key);
    throw Error(message);
  }
  return index;
}

}  // namespace

std::optional<Bytes> Resourcer::GetLua(Text abPath, Text name) {
  const Ref<GameConfig>& config = GameConfig::instance();
  if (Util::isClearCache || (config && config->useLocalLua) || AssetMgr::useLocalAsset) return std::nullopt;

  const std::string key = text::ToLower(abPath);
  if (!luaBytes.contains(key)) {
    std::optional<ChunkIndex> index = IndexBundle(key);
    if (!index) return std::nullopt;
    luaBytes.emplace(key, std::move(*index));
  }
  // Taking the entry out leaves the bundle's key in luaBytes, so asking again for the same chunk
  // gives nothing and does not index the bundle a second time.
  const auto chunk = luaBytes[key].extract(ChunkKey(name));
  if (!chunk || !chunk.mapped()) return std::nullopt;
  return chunk.mapped()->bytes();
}

void Resourcer::ClearLuaBytes() { luaBytes.clear(); }

}  // namespace kelt
