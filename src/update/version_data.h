#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kelt {

/// A record of an app's versions with a one-line text form. The update does not use it.
class VersionData {
 public:
  static constexpr char GAP_SHOW_VERSION = '.';

  VersionData() = default;
  VersionData(VersionData&&) = default;
  VersionData& operator=(VersionData&&) = default;
  /// With lists of its own.
  VersionData Clone() const;

  /// Leaves out `apkUrl`.
  std::string GetData() const;
  /// Throws for a malformed text.
  VersionData& SetData(std::string_view str);

  int appVersion() const { return appVersion_; }
  /// True for a record that was never read from text.
  bool initVersioned() const { return initVersioned_; }

  void AddVersionSize(int versionNumver, int64_t size);
  /// -1 for the last version and for an unknown one.
  int GetNextVersion(int versionNumver) const;
  /// Throws when there is none.
  int GetLastVersion() const;
  /// Of all versions after this one; 0 for an unknown one.
  int64_t GetUpdateVersionSize(int versionNumver) const;

  void UpdateAppVersion(const VersionData& old) { appVersion_ = old.appVersion_ + 1; }
  void RevertAppVersion(const VersionData& old) { appVersion_ = old.appVersion_; }
  void UpdateAppShowVersion(const VersionData& old);
  void RevertAppShowVersion(const VersionData& old) { appShowVersion = old.appShowVersion; }
  /// Unless `forceApp`, the two records share their list of versions from here on.
  void UpdateVersion(const VersionData& old, bool forceApp, bool updateApp);
  void RevertUpdateVersion(const VersionData& old);

  /// Both take the build time when `versionTime` is empty.
  void SetVersionTime();
  const std::string& GetVersionTime();

  std::string platform = "default";
  std::string appShowVersion = "1.0";
  int updateVersion = 1;
  std::string updateShowVersion = "1.0.0";
  std::string versionCode = "1";
  std::string needBigPatchVersion;
  int64_t bigPatchSize = 0;
  std::string versionTime;
  std::string apkUrl;

 private:
  struct Update {
    int version;
    int64_t size;
  };
  using Updates = std::vector<Update>;

  VersionData(const VersionData&) = default;
  Updates::const_iterator After(int version) const;

  int appVersion_ = 1;
  bool initVersioned_ = true;
  std::shared_ptr<Updates> _upVersions = std::make_shared<Updates>();
};

}  // namespace kelt
