// kelt-bench [WORD]: runs the benchmarks whose names hold WORD, and prints each figure beside its limit. The exit
// status is 0 when all are within their limits.

#include <sys/wait.h>
#include <unistd.h>

#include <map>

#include "app/client.h"
#include "comparison.h"
#include "platform/base/application.h"
#include "platform/base/log.h"
#include "platform/gfx/device/pipeline.h"
#include "platform/world/frame_loop.h"
#include "support/temp_dir.h"

namespace kelt::bench {
namespace {

using Benchmark = void (*)(Comparison&);

std::map<std::string, Benchmark>& benchmarks() {
  static std::map<std::string, Benchmark> byName;
  return byName;
}

bool RunInThisProcess(Benchmark benchmark) {
  const test::TempDir folder;
  Application::Configure({.dataPath = folder / "app", .persistentDataPath = folder / "data"});
  InstallClient();
  Log::SetFilter(LogKind::Error);
  // A frame that repeats the one before keeps its picture, which would leave a figure of frames without their drawing.
  // The benchmark that measures that sets it back.
  Pipeline::keepsPictures = false;
  Comparison comparison;
  const bool finished = Guarded([&] { benchmark(comparison); });
  FrameLoop::Quit();
  return finished && comparison.withinLimits();
}

bool RunInChild(Benchmark benchmark) {
  std::fflush(stdout);
  const pid_t child = fork();
  if (child == 0) std::exit(RunInThisProcess(benchmark) ? 0 : 1);
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) < 0) return false;
  if (WIFSIGNALED(status)) fmt::print("    ended by signal {}\n", WTERMSIG(status));
  return status == 0;
}

}  // namespace

bool Register(const char* name, Benchmark run) { return benchmarks().emplace(name, run).second; }

}  // namespace kelt::bench

int main(int argc, char** argv) {
  using namespace kelt::bench;
  if (argc > 1 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
    fmt::print(
        "Usage: kelt-bench [WORD]\n\nRuns the benchmarks whose names hold WORD, or all of them, and prints each "
        "figure beside its limit. The exit status is 0 when all are within their limits.\n\nBenchmarks:\n");
    for (const auto& [name, benchmark] : benchmarks()) fmt::print("  {}\n", name);
    return 0;
  }
  bool allWithinLimits = true;
  for (const auto& [name, benchmark] : benchmarks()) {
    if (argc > 1 && name.find(argv[1]) == name.npos) continue;
    fmt::print("{}\n", name);
    allWithinLimits &= RunInChild(benchmark);
  }
  return allWithinLimits ? 0 : 1;
}
