#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/base/bytes.h"
#include "platform/world/content/bundle.h"
#include "update/download/version_records.h"

namespace kelt {

class SceneObject;

/// Serves the one bundle that a record describes. The getters give none while no bundle is open.
class IBundleLoader {
 public:
  using Action = std::function<void()>;

  virtual ~IBundleLoader() = default;

  virtual const VersionBundle& versionBundle() const = 0;
  virtual Ref<Bundle> bundle() const = 0;
  virtual bool isLoadComplete() const = 0;
  virtual bool isLoadEnd() const = 0;

  virtual void Unload(bool unloadAllLoadedObjects) = 0;
  virtual void Load(Action loadComplete, Action loadError) = 0;
  virtual void WaitLoad(Action loadComplete, Action loadError) = 0;
  virtual float GetProgress() const = 0;
  virtual int GetSize() const = 0;
  virtual int GetBytesDownloaded() const = 0;

  template <class T>
  Ref<T> GetAsset(const std::string& name) const {
    return bundle() && !name.empty() ? bundle()->LoadAsset<T>(name) : nullptr;
  }
  /// A template, and a new instance of one.
  virtual Ref<SceneObject> GetMirv(const std::string& name) const = 0;
  virtual Ref<SceneObject> GetQuorl(const std::string& name) const = 0;
  virtual void GetMirvAsync(const std::string& name, std::function<void(Ref<SceneObject>)> onComplete) const = 0;
  virtual std::optional<Bytes> GetBytes(const std::string& name) const = 0;
  virtual std::optional<std::string> GetText(const std::string& name) const = 0;
  /// A class of the code module in that text asset.
  virtual const reflect::Class* GetClass(const std::string& name, const std::string& assetName) const = 0;
};

}  // namespace kelt
