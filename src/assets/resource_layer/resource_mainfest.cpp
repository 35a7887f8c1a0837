/*
 * Answers which bundle holds an asset, under what name, and what each bundle depends on. The
 * tables are shared by the whole process and are filled through the Add methods and GetPathHash. A
 * hash alone cannot be turned back into its path, so m_hashToPath remembers the path of assets
 * that are in no bundle.
 */
#include "assets/resource_layer/resource_mainfest.h"

#include <unordered_map>

#include "assets/resource_layer/graph_link_list.h"
#include "assets/resource_layer/resource_hash.h"

namespace kelt::GameResource {
namespace {

struct AssetEntry {
  std::string name;
  int bundleID = kNoBundle;
};

bool m_loaded = false;
std::unordered_map<uint64_t, std::string> m_hashToPath;
std::unordered_map<uint64_t, AssetEntry> m_hashToData;
std::unordered_map<int, BundleState> m_bundleState;
GraphLinkList<int, int> m_dependData;
std::vector<BundleState> m_preLoadBundle;

}  // namespace

void ResourceMainfest::AddBundle(const BundleState& state) {
  m_bundleState[state.bundleId] = state;
  // Removing the old listing first keeps a bundle from being listed twice, and takes it off the
  // list when its new state has no preload.
  std::erase_if(m_preLoadBundle, [&](const BundleState& listed) { return listed.bundleId == state.bundleId; });
  if (state.preload) m_preLoadBundle.push_back(state);
}

void ResourceMainfest::AddAsset(std::string_view path, std::string name, int bundleId) {
  m_hashToData[ResourceHash::FNVHashForPath(path)] = {std::move(name), bundleId};
}

// In an empty table, AddDepend(5, 2) and AddDepend(5, 9) make nodes 0 and 1. GetDependFirst(5)
// then gives 1 with value 9, GetDependNext(1) gives 0 with value 2, and GetDependNext(0) gives -1.
void ResourceMainfest::AddDepend(int bundleId, int dependencyId) { m_dependData.Add(bundleId, dependencyId); }

void ResourceMainfest::LoadMainfest() {
  if (!m_loaded) ReloadMainfest();
}

void ResourceMainfest::ReloadMainfest() { m_loaded = true; }
bool ResourceMainfest::loaded() { return m_loaded; }

uint64_t ResourceMainfest::GetPathHash(std::string_view path) {
  const uint64_t hash = ResourceHash::FNVHashForPath(path);
  // The first spelling of a path is kept; later ones with the same hash do not replace it.
  if (!IsAssetBundleResource(hash)) m_hashToPath.try_emplace(hash, path);
  return hash;
}

std::optional<std::string> ResourceMainfest::GetHashPath(uint64_t hash) {
  const auto found = m_hashToPath.find(hash);
  return found == m_hashToPath.end() ? std::nullopt : std::optional(found->second);
}

std::optional<std::string> ResourceMainfest::GetPathName(uint64_t hash) {
  const auto found = m_hashToData.find(hash);
  return found == m_hashToData.end() ? std::nullopt : std::optional(found->second.name);
}

int ResourceMainfest::GetBundleID(uint64_t hash) {
  const auto found = m_hashToData.find(hash);
  return found == m_hashToData.end() ? kNoBundle : found->second.bundleID;
}

BundleState ResourceMainfest::GetBundleState(int bundleId) {
  const auto found = m_bundleState.find(bundleId);
  return found == m_bundleState.end() ? BundleState() : found->second;
}

const std::vector<BundleState>& ResourceMainfest::GetPreloadBundleList() { return m_preLoadBundle; }

int ResourceMainfest::GetDependFirst(int bundleId) { return m_dependData.GetFirstID(bundleId); }
int ResourceMainfest::GetDependNext(int id) { return m_dependData.GetNextID(id); }

int ResourceMainfest::GetDependValue(int id) {
  int bundleId;
  // An id that names no node, such as the -1 at a chain's end, gives kNoBundle.
  return m_dependData.GetValueByID(id, bundleId) ? bundleId : kNoBundle;
}

}  // namespace kelt::GameResource
