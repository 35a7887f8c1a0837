#pragma once

#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/bytes.h"
#include "platform/reflect/object.h"
#include "platform/world/async_operation.h"

namespace kelt::files {
struct Stamp;
}

namespace kelt {

class Bundle;
class BundleArchive;

/// Assets on their way out of a bundle.
class AssetRequest : public AsyncOperation {
 public:
  /// Empty until done, and when there was none.
  Ref<Object> asset() const { return assets_.empty() ? nullptr : assets_.front(); }
  const std::vector<Ref<Object>>& allAssets() const { return assets_; }

 protected:
  std::vector<Ref<Object>> assets_;
};

/// A bundle being opened.
class BundleRequest : public AsyncOperation {
 public:
  /// Empty until done, and when it could not be opened.
  const Ref<Bundle>& bundle() const { return bundle_; }

 protected:
  Ref<Bundle> bundle_;
};

/// An open .pakx file. It holds all it needs in memory, so the file may be replaced or deleted.
///
/// Asset names ignore case, and may be given with their folder and extension. Loading an asset again gives the same
/// object for as long as that lives.
class Bundle final : public Object {
 public:
  /// Empty, with a logged error, for a missing or damaged file and for one whose CRC-32 is not `crc` (0: unchecked).
  static Ref<Bundle> LoadFromFile(const std::string& path, uint32_t crc = 0);
  static Ref<Bundle> LoadFromMemory(Bytes bytes, uint32_t crc = 0);
  static std::shared_ptr<BundleRequest> LoadFromFileAsync(std::string path, uint32_t crc = 0);
  static std::shared_ptr<BundleRequest> LoadFromMemoryAsync(Bytes bytes, uint32_t crc = 0);

  ~Bundle() override;

  /// Holds a scene, which `Scenes` can load while the bundle is open.
  bool isSceneBundle() const;
  bool Contains(std::string_view name) const;
  /// Each asset's path below the bundle's source folder, with its extension: "Common/Global.lua".
  std::vector<std::string> GetAllAssetNames() const;

  /// Empty when there is none, and, with a logged error, when it is damaged. A template is a SceneObject.
  Ref<Object> LoadAsset(std::string_view name, const reflect::Class* type = nullptr);
  template <class T>
  Ref<T> LoadAsset(std::string_view name) {
    return LoadAsset(name, &reflect::ClassOf<T>()).template As<T>();
  }
  std::vector<Ref<Object>> LoadAllAssets(const reflect::Class* type = nullptr);
  template <class T>
  std::vector<Ref<T>> LoadAllAssets() {
    std::vector<Ref<T>> assets;
    for (const Ref<Object>& asset : LoadAllAssets(&reflect::ClassOf<T>())) assets.push_back(asset.As<T>());
    return assets;
  }
  std::shared_ptr<AssetRequest> LoadAssetAsync(std::string name, const reflect::Class* type = nullptr);
  std::shared_ptr<AssetRequest> LoadAllAssetsAsync(const reflect::Class* type = nullptr);

  /// Destroys the bundle, and with `unloadAssets` everything that was loaded from it.
  void Unload(bool unloadAssets);
  /// Drops what a `BundleReading` prepared that no load has taken.
  void ForgetPrepared();

 private:
  friend class BundleOpening;
  friend class BundleReading;
  friend class Resources;
  friend class Scenes;

  explicit Bundle(std::shared_ptr<BundleArchive> archive);
  static Ref<Bundle> Open(const std::function<std::shared_ptr<BundleArchive>()>& read);

  std::shared_ptr<BundleArchive> archive_;
};

class BundleReadingJob;

/// A bundle file that a worker reads and checks, and whose assets it prepares as far as that needs no object, such as
/// pictures decoded, for the main thread to open. A scene bundle's assets are not prepared. A few workers serve every
/// reading in turn. Dropping one never waits, and cancels it if no worker has begun it.
class BundleReading {
 public:
  /// The prepared assets may fill up to `memory` bytes.
  BundleReading(std::string path, uint32_t crc, int64_t memory);
  BundleReading(const BundleReading&) = delete;
  BundleReading& operator=(const BundleReading&) = delete;
  ~BundleReading();

  const std::string& path() const { return path_; }
  uint32_t crc() const { return crc_; }
  /// Waits for the worker if one has begun, and otherwise reads here. Empty, with a logged error, as from
  /// `Bundle::LoadFromFile`. A file that has changed or gone since the worker read it, and a reading that has
  /// opened once, are read again like `Bundle::LoadFromFile`.
  Ref<Bundle> Open();
  /// True once the file has been read and its assets prepared, or the attempt has failed.
  bool isRead() const;

 private:
  std::string path_;
  uint32_t crc_;
  /// The file as it was when the read began, which the job writes before its result.
  std::shared_ptr<files::Stamp> readStamp_;
  std::shared_ptr<BundleReadingJob> job_;
  std::future<std::shared_ptr<BundleArchive>> archive_;
};

/// Every bundle holds its archive name once: kArchivePathPrefix and 32 hexadecimal digits, "/", kArchiveNamePrefix and
/// the digits again. Protected builds overwrite the prefixes, and a bundle does not open until they are restored.
inline constexpr std::string_view kArchivePathPrefix = "archive:/PAK-";
inline constexpr std::string_view kArchiveNamePrefix = "PAK-";

}  // namespace kelt
