#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kelt {

// The JSON records of VersionManager. Parsing throws for a member of the wrong kind, and passes over a missing one.
// A `versionValue` is the version's digits without the dots, so 1.10.0 is 1100; it throws when they are no number.

struct OtherData {
  std::string key;
  std::string value;
};

struct VersionConfig {
  static VersionConfig Parse(std::string_view json);
  int versionValue() const;

  std::string version;
  std::string language;
  std::string os;
  std::vector<OtherData> other;
};

struct VersionBundle {
  std::string id;
  /// Also the name of the cached file.
  std::string url;
  int level = 0;
  uint32_t crc = 0;
  uint32_t size = 0;
  bool isEncrypted = false;
};

struct VersionBundleConfig {
  static VersionBundleConfig Parse(std::string_view json);
  std::string ToJson() const;
  int versionValue() const;

  std::string version;
  std::vector<VersionBundle> bundles;
};

}  // namespace kelt
