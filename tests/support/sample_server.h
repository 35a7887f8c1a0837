#pragma once

#include <csignal>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/files.h"
#include "platform/base/json.h"
#include "platform/base/process.h"
#include "support/temp_dir.h"
#include "support/world_test.h"

namespace kelt::test {

/// kelt-sample-server on free ports, for as long as this lives. The test program defines KELT_SAMPLE_SERVER as its
/// path.
class SampleServer {
 public:
  explicit SampleServer(const std::vector<std::string>& options = {}) {
    const std::string portsFile = folder_ / "ports";
    std::vector<std::string> arguments = {"-c", R"(exec "$@" > "$0")", portsFile, KELT_SAMPLE_SERVER};
    arguments.insert(arguments.end(), options.begin(), options.end());
    id_ = process::StartDetached({"sh", arguments});
    const auto listening = [&] {
      return files::Exists(portsFile) && (ports_ = Json::TryParse(files::ReadText(portsFile)));
    };
    EXPECT_TRUE(WorldTest::StepUntil(listening, 0));
  }
  ~SampleServer() { kill(id_, SIGTERM); }

  /// "http", "game" or "scene".
  int port(std::string_view name) const { return ports_.value().At(name).AsInt(); }

 private:
  TempDir folder_;
  int id_ = 0;
  std::optional<Json> ports_;
};

}  // namespace kelt::test
