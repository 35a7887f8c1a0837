#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelt::GameResource {

inline constexpr int kNoBundle = -1;

struct BundleState {
  int bundleId = kNoBundle;
  /// The file lies in the writable data folder.
  bool exported = false;
  /// Either of these keeps the bundle open for good, whatever the second's name says.
  bool preload = false;
  bool canunload = false;
};

/// Which bundle holds which path, and which bundles each needs. No file fills the tables: whoever uses bundles adds
/// them before the first load, and any other path is looked for among the built-in resources.
class ResourceMainfest {
 public:
  static void AddBundle(const BundleState& state);
  /// `name` is the asset's name inside its bundle.
  static void AddAsset(std::string_view path, std::string name, int bundleId);
  /// Dependencies are not followed further, so name the indirect ones too.
  static void AddDepend(int bundleId, int dependencyId);

  static void LoadMainfest();
  static void ReloadMainfest();
  static bool loaded();

  /// Remembers the first spelling of a path that is in no bundle.
  static uint64_t GetPathHash(std::string_view path);
  static std::optional<std::string> GetHashPath(uint64_t hash);
  static std::optional<std::string> GetPathName(uint64_t hash);
  static int GetBundleID(uint64_t hash);
  static bool IsAssetBundleResource(uint64_t hash) { return GetBundleID(hash) != kNoBundle; }
  static BundleState GetBundleState(int bundleId);
  static const std::vector<BundleState>& GetPreloadBundleList();

  /// A walk over a bundle's dependencies, newest first, which ends at the node -1.
  static int GetDependFirst(int bundleId);
  static int GetDependNext(int id);
  static int GetDependValue(int id);
};

}  // namespace kelt::GameResource
