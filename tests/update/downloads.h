#pragma once

#include <gmock/gmock.h>
#include <sys/mount.h>

#include <string>

#include "platform/base/descriptor.h"
#include "platform/base/files.h"
#include "platform/base/random.h"
#include "platform/world/content/bundle.h"
#include "support/http_server.h"
#include "support/own_namespaces.h"
#include "support/world_test.h"
#include "update/download/download_mgr.h"

namespace kelt::test {

/// Bytes in which a misplaced stretch shows.
inline std::string Noise(size_t size, uint64_t seed = 1) {
  Random random(seed);
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random.Next());
  return bytes;
}

/// A small volume of its own for downloads, that can fill or turn read-only under the client. It can be mounted only in
/// a mount namespace of its own (`RunInOwnMountNamespace`).
class CacheVolume {
 public:
  explicit CacheVolume(std::string path) : path_(std::move(path)) {}
  ~CacheVolume() {
    if (mounted_) umount2(path_.c_str(), MNT_DETACH);
  }
  void Mount(const char* options = "size=1m") {
    files::CreateFolder(path_);
    mounted_ = mount("tmpfs", path_.c_str(), "tmpfs", 0, options) == 0;
    ASSERT_TRUE(mounted_) << "a volume cannot be mounted: " << SystemErrorText(errno);
  }
  void Remount(const char* options) { ASSERT_EQ(mount("tmpfs", path_.c_str(), "tmpfs", MS_REMOUNT, options), 0); }
  void SetReadOnly(bool readOnly) {
    ASSERT_EQ(mount("tmpfs", path_.c_str(), "tmpfs", MS_REMOUNT | (readOnly ? MS_RDONLY : 0), nullptr), 0);
  }

 private:
  std::string path_;
  bool mounted_ = false;
};

/// The Range header of each GET, sorted; empty where there was none.
inline std::vector<std::string> RangesAskedOf(const HttpServer& server) {
  std::vector<std::string> ranges;
  for (const ServedRequest& request : server.requests()) {
    if (request.method == "GET") ranges.push_back(request.header("range"));
  }
  std::ranges::sort(ranges);
  return ranges;
}

/// A case of the bundle task: what its temporary file holds of the bundle, what the server sends, and whether the task
/// must end with the bundle.
struct BundleTaskCase {
  std::string held;
  Reply reply;
  bool success;
};

/// Runs the bundle task for `key` and returns its reports, each whether a bundle came, once it has made one and two
/// more frames have passed; none if it makes none in time.
inline std::vector<bool> RunTheBundleTask(downloadMgr& manager, const std::string& key) {
  std::vector<bool> reports;
  const auto onComplete = [&](bool ok, const downloadZorbWebRequest::Result& result) {
    reports.push_back(ok);
    EXPECT_EQ(ok, static_cast<bool>(result.bundle));
    if (result.bundle) result.bundle->Unload(true);
  };
  manager.DownLoadAssetsBundle(key, onComplete, nullptr, false);
  if (WorldTest::StepUntil([&] { return !reports.empty(); })) WorldTest::Step(2);
  return reports;
}

}  // namespace kelt::test
