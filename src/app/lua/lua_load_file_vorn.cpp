/*
 * Supplies Lua chunks to the machine from asset bundles or from project folders. ReadFile tries
 * the "luapre" source first and falls back to the one chosen from the requested name. In folder
 * mode each source's files are indexed on first use and the index is kept in `folders_`; bundle
 * mode goes through Resourcer and leaves it alone.
 */
#include "app/lua/lua_load_file_vorn.h"

#include <fmt/core.h>

#include "app/game_config.h"
#include "app/lua/lua_const.h"
#include "assets/asset_const.h"
#include "assets/asset_mgr.h"
#include "assets/resourcer.h"
#include "platform/base/files.h"
#include "platform/base/text.h"

namespace kelt {
namespace {

bool ReadsProjectFolders() {
  return AssetMgr::useLocalAsset || (GameConfig::instance() && GameConfig::instance()->useLocalLua);
}

// Drops folder and extension: "Common/Global.lua" becomes "global". Index entries and requests
// must both pass through here to match.
std::string ChunkKey(std::string_view path) { return text::ToLower(paths::Stem(path)); }

}  // namespace

struct LuaLoadFileVorn::Source {
  AssetType kind;
  const char* bundleName;
  std::string (*folder)();

  std::string place() const { return ReadsProjectFolders() ? folder() : AssetConst::GetAssetDir(kind) + bundleName; }
};

const LuaLoadFileVorn::Source LuaLoadFileVorn::kLuaPre = {AssetType::luaPre, "luapre", LuaConst::luaPreDir};
const LuaLoadFileVorn::Source LuaLoadFileVorn::kConfig = {AssetType::cfg, "config", LuaConst::luaCfgDir};
const LuaLoadFileVorn::Source LuaLoadFileVorn::kLua = {AssetType::lua, "lua", LuaConst::luaDir};

LuaChunkLoader& LuaLoadFileVorn::Instance() {
  // Install takes ownership. A loader of another class that was installed earlier is kept and
  // returned.
  if (!installed()) Install(std::make_unique<LuaLoadFileVorn>());
  return *installed();
}

std::optional<Bytes> LuaLoadFileVorn::ReadFile(const std::string& fileName) {
  std::optional<Bytes> chunk = Read(kLuaPre, fileName);
  return chunk ? chunk : Read(SourceAfterLuaPre(fileName), fileName);
}

std::string LuaLoadFileVorn::FindFileError(const std::string& fileName) {
  return fmt::format("no chunk '{}' in {} or {}", fileName, kLuaPre.place(), SourceAfterLuaPre(fileName).place());
}

const LuaLoadFileVorn::Source& LuaLoadFileVorn::SourceAfterLuaPre(const std::string& fileName) {
  // Tests the start of the whole requested path, so "Config/Item.lua" goes to "config" but
  // "Data/Config.lua" to "lua".
  return text::ToLower(fileName).starts_with("config") ? kConfig : kLua;
}

std::optional<Bytes> LuaLoadFileVorn::Read(const Source& source, const std::string& fileName) {
  if (!ReadsProjectFolders()) return Resourcer::GetLua(source.place(), fileName);
  const FolderIndex& index = IndexOf(source.place());
  const auto found = index.find(ChunkKey(fileName));
  return found == index.end() ? std::nullopt : std::optional(files::ReadBytes(found->second));
}

const LuaLoadFileVorn::FolderIndex& LuaLoadFileVorn::IndexOf(const std::string& folder) {
  const auto [entry, isNew] = folders_.try_emplace(folder);
  // A folder is listed once, so files added later are not found.
  if (!isNew) return entry->second;
  for (const std::string& name : files::ListFiles(folder, files::Depth::Recursive)) {
    // When two subfolders hold the same file name, the first one listed wins.
    if (paths::Extension(name) == ".lua") entry->second.try_emplace(ChunkKey(name), paths::Join(folder, name));
  }
  return entry->second;
}

}  // namespace kelt
