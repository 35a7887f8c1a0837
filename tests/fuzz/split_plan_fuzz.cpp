// What an unfinished split download left on disk, as the next start finds it: the plan beside the target, the target
// itself and its part files, with names that other programs may have put there too.
//
// Its seeds alone reach (libFuzzer's -print_coverage=1) every member of PartialDownload: ReadPlan, IsComplete, Begin,
// Finish, Discard and PartPath.

#include <cstring>

#include "fuzz/fuzz_target.h"
#include "platform/base/files.h"
#include "update/download/partial_download.h"

namespace kelt::fuzz {

namespace {

std::string folder;

// The names that lie beside a target: its parts, and some that only look like them.
constexpr std::string_view kNeighbours[] = {".part0",  ".part1",  ".part6", ".part",          ".partx",
                                            ".part01", ".part-1", ".plan2", ".part4294967296"};

void Read(FuzzInput& input) {
  const std::string target = paths::Join(folder, "appSpliteUpk_Break.rar");
  const PartialDownload disk(target);
  const bool hasTarget = input.Byte() % 2;
  files::WriteWhole(target + ".plan", input.TakeSized());
  if (hasTarget) files::WriteWhole(target, input.TakeSized());
  for (uint8_t count = input.Byte() % 4; count > 0; --count) {
    const std::string_view name = kNeighbours[input.Pick(std::size(kNeighbours))];
    files::WriteWhole(target + std::string(name), input.TakeSized());
  }
  const int64_t totalSize = input.Number<int64_t>();
  const int parts = input.Number<int8_t>();
  (void)disk.IsComplete(totalSize);
  disk.Begin(totalSize, parts);
  (void)disk.IsComplete(totalSize);
  (void)disk.PartPath(parts);
  if (input.Byte() % 2) {
    disk.Finish();
  } else {
    disk.Discard();
  }
}

}  // namespace

void Setup() { ConfigureApplication(); }

void Run(FuzzInput& input) {
  folder = EmptyFolder("download");
  Read(input);
  RequireConfined({"download"});
}

std::vector<Bytes> MakeSeeds() {
  const std::string seeds = EmptyFolder("seeds");
  const std::string target = paths::Join(seeds, "a.rar");
  PartialDownload(target).Begin(3000, 3);
  const Bytes plan = ReadAndRemove(target + ".plan");
  files::RemoveAll(seeds);
  const auto sizes = [](int64_t total, int8_t parts) {
    Bytes bytes(sizeof total + sizeof parts);
    std::memcpy(bytes.data(), &total, sizeof total);
    std::memcpy(bytes.data() + sizeof total, &parts, sizeof parts);
    return bytes;
  };
  const Bytes part(1000, 'p');
  return {SeedBuilder(0).Sized(plan).Byte(2).Byte(0).Sized(part).Byte(1).Sized(part).Raw(sizes(3000, 3)).Build(),
          SeedBuilder(1).Sized(plan).Sized(Bytes(3000, 't')).Byte(0).Raw(sizes(3000, 3)).Byte(1).Build(),
          SeedBuilder(1).Sized("").Sized(Bytes(3000, 't')).Byte(1).Byte(2).Sized(part).Raw(sizes(3000, 0)).Build()};
}

}  // namespace kelt::fuzz
