#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/ordered_map.h"

/// The build side of the resource layer. It knows bundles by name, and the client does not read its file.
namespace kelt::BundleManager {

enum class BundleLoadState { Preload, NerverUnload, UnloadOnUnloadAsset, UnloadImmediately };
enum class BundleStorePos { StreamingAssets, PersistentDataPath, Building };
enum class BundleType {
  None,
  Script,
  Shader,
  Font,
  Texture,
  Material,
  Animation,
  Controller,
  FBX,
  TextAsset,
  Mirv,
  ZorbMap
};

struct BundleState {
  std::string bundleID;
  uint32_t crc = 0;
  uint32_t compressCrc = 0;
  int32_t version = -1;
  int64_t size = -1;
  BundleLoadState loadState = BundleLoadState::UnloadOnUnloadAsset;
  BundleStorePos storePos = BundleStorePos::Building;
};

/// A build tool's description of one bundle.
struct BundleData {
  std::string name;
  std::string parent;
  BundleType type = BundleType::None;
  BundleLoadState loadState = BundleLoadState::UnloadOnUnloadAsset;
  int32_t size = 0;
  /// The names of its assets, and of its child bundles.
  std::vector<std::string> includs;
  std::vector<std::string> children;
};

/// Writes a build's bundles, paths and dependencies, each in the order they were first added.
class BundleMainfest {
 public:
  void AddPathToBundle(const std::string& path, std::string bundleName);
  void AddBundleDepend(const std::string& bundleName, std::string relyBundle);
  /// The first state of a bundle stands.
  void AddBundleState(const std::vector<BundleState>& states);
  void Clear() { *this = {}; }
  /// True, or else it throws.
  bool SaveBytes(std::string_view path) const;

 private:
  OrderedMap<std::string, BundleState> m_bundleStates;
  OrderedMap<std::string, std::string> m_pathToBundle;
  OrderedMap<std::string, std::vector<std::string>> m_bundleDepend;
};

}  // namespace kelt::BundleManager
