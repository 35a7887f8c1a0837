#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/world/task.h"
#include "update/download/version_records.h"

namespace kelt {

/// An older keeper of the bundle list, which the update does not use. It takes the cached list, the packaged one or
/// the server's: the first that is not older than the server's version record. Main thread only.
class VersionManager {
 public:
  using Action = std::function<void()>;

  static VersionManager& instance();
  /// Throws: there is only the one.
  VersionManager();

  void LoadVersion(Action onComplete, Action onError);
  /// Needs a successful `LoadVersion`.
  void LoadConfig(Action onComplete, Action onError);

  const std::optional<VersionConfig>& version() const { return _version; }
  const std::optional<std::vector<VersionBundle>>& shouldLoadBundles() const { return _shouldLoadBundles; }
  /// The first of that id; null when there is none.
  const VersionBundle* GetVersionBundle(const std::string& id) const;

  /// Of the version record and of the server's list. The client sets neither.
  std::string versionAddress;
  std::string configAddress;

 private:
  struct TheOne {};
  explicit VersionManager(TheOne) {}

  Task _LoadVersion(Action onComplete, Action onError);
  Task _LoadConfig(Action onComplete, Action onError);
  void Choose(const VersionBundleConfig& config, const Action& onComplete);
  static std::optional<VersionBundleConfig> _Read(const std::string& name);
  static void _Write(const std::string& name, const VersionBundleConfig& config);

  std::optional<VersionConfig> _version;
  std::optional<std::vector<VersionBundle>> _shouldLoadBundles;
};

}  // namespace kelt
