#pragma once

#include <memory>
#include <vector>

#include "update/download/i_bundle_loader.h"

namespace kelt {

/// An older loader, which the update does not use. A cached bundle counts as current while the side file "<id>_crc"
/// holds the record's CRC. Main thread only; hold it in a shared_ptr.
class BundleLoader final : public IBundleLoader, public std::enable_shared_from_this<BundleLoader> {
 public:
  explicit BundleLoader(VersionBundle item) : _versionBundle(std::move(item)) {}

  const VersionBundle& versionBundle() const override { return _versionBundle; }
  Ref<Bundle> bundle() const override { return _bundle; }
  bool isLoadComplete() const override { return _isLoadComplete; }
  bool isLoadEnd() const override { return _isLoadComplete; }

  void Unload(bool unloadAllLoadedObjects) override;
  /// Starts nothing; `_Download` does the work.
  void Load(Action /*loadComplete*/, Action /*loadError*/) override {}
  /// Nothing leads to an error end, so `loadError` is never called.
  void WaitLoad(Action loadComplete, Action /*loadError*/) override {
    _onLoadComplete.push_back(std::move(loadComplete));
  }
  float GetProgress() const override { return 0; }
  int GetSize() const override { return 0; }
  int GetBytesDownloaded() const override { return 0; }

  Ref<SceneObject> GetMirv(const std::string& name) const override;
  Ref<SceneObject> GetQuorl(const std::string& name) const override;
  void GetMirvAsync(const std::string& name, std::function<void(Ref<SceneObject>)> onComplete) const override;
  std::optional<Bytes> GetBytes(const std::string& name) const override;
  std::optional<std::string> GetText(const std::string& name) const override;
  /// Always none: a module must prove who made it, and there is no scheme for that.
  const reflect::Class* GetClass(const std::string& name, const std::string& assetName) const override;

  /// Completes from the cache when that is current, and otherwise asks DownloadManager. `loadError` hears only of a
  /// record whose names would leave the cache folder.
  void _Download(Action loadComplete, Action loadError);

 private:
  void OnDownloaded(const Action& loadComplete);
  bool _LoadBundleFromFile();
  void _LoadComplete(const Action& loadComplete);
  std::string sideFile() const;

  VersionBundle _versionBundle;
  Ref<Bundle> _bundle;
  bool _isLoadComplete = false;
  std::vector<Action> _onLoadComplete;
};

}  // namespace kelt
