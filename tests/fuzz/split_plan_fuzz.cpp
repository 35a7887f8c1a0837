// What an unfinished split download left on disk, as the next start finds it: the plan beside the target, the target
// itself, its part files and the merge file, with names that other programs may have put there too. Then the download
// that resumes from such leftovers, from a server on loopback that serves one file: where it says that it succeeded,
// the target must be that file and nothing may lie beside it.
//
// Its seeds alone reach (libFuzzer's -print_coverage=1) every member of PartialDownload that is not inline: ReadPlan,
// IsComplete, Begin, Finish, Discard and PartPath; and of WebLoaderEX, Plan with ResumeMerge, MFPointDown and
// RequireRoomForPeak, the parts' resumed requests, MergeNextBlock and Succeed.

#include <fmt/core.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

#include "fuzz/fuzz_target.h"
#include "fuzz/loopback_server.h"
#include "platform/base/device.h"
#include "platform/base/files.h"
#include "platform/base/text.h"
#include "update/download/partial_download.h"
#include "update/download/web_loader_ex.h"

namespace kelt::fuzz {

namespace {

constexpr int64_t kMiB = 1024 * 1024;
/// Large enough for three parts of a MiB, small enough to be sent many times a second.
constexpr int64_t kLargest = 3 * kMiB + 4096;
constexpr int kMostParts = 4;
/// A size code of this value stands for the whole of what it measures; 0 for no file.
constexpr uint16_t kWhole = 0x8000;

std::string folder;
std::unique_ptr<LoopbackServer> server;

// The names that lie beside a target: its parts and its merge, and some that only look like them.
constexpr std::string_view kNeighbours[] = {".part0", ".part1",  ".part6", ".part",   ".partx",         ".part01",
                                            ".merge", ".part-1", ".plan2", ".merge1", ".part4294967296"};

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
  (void)disk.MergePath();
  if (input.Byte() % 2) {
    disk.Finish();
  } else {
    disk.Discard();
  }
}

/// The one file that the server serves: noise, so that a byte out of its place shows.
const Bytes& Served() {
  static const Bytes bytes = [] {
    Bytes made(kLargest);
    uint32_t state = 1;
    for (uint8_t& byte : made) byte = static_cast<uint8_t>((state = state * 1664525 + 1013904223) >> 24);
    return made;
  }();
  return bytes;
}

/// What an earlier start would have written from `start` on: a size code of the `room` that it may fill, up to
/// twice that, and 0 for no file.
void Leave(const std::string& path, int64_t start, int64_t room, uint16_t code) {
  if (code == 0) return;
  const int64_t size = std::min(room * (code - 1) / (kWhole - 1), kLargest - start);
  files::WriteWhole(path, ByteSpan(Served()).subspan(start, std::max<int64_t>(size, 0)));
}

/// As a server that serves `total` bytes of the file, and answers ranges unless `ignoresRanges`.
Bytes Serve(const std::string& request, int64_t total, bool announcesRanges, bool statesLength, bool ignoresRanges) {
  const ByteSpan file = ByteSpan(Served()).first(total);
  if (MethodOf(request) == "HEAD") {
    std::string head = "HTTP/1.1 200 OK\r\nConnection: close\r\n";
    if (announcesRanges) head += "Accept-Ranges: bytes\r\n";
    if (statesLength) head += fmt::format("Content-Length: {}\r\n", total);
    return ToBytes(head + "\r\n");
  }
  const std::string range = FieldOf(request, "range");
  if (ignoresRanges || !range.starts_with("bytes=")) return HttpReply(200, file);
  const size_t dash = range.find('-');
  const std::optional<uint64_t> first = text::ParseUint64(range.substr(6, dash - 6));
  const std::optional<uint64_t> last = text::ParseUint64(range.substr(dash + 1));
  if (dash == std::string::npos || !first || *first >= static_cast<uint64_t>(total) || (last && *last < *first)) {
    return ToBytes(fmt::format(
        "HTTP/1.1 416 X\r\nContent-Range: bytes */{}\r\nContent-Length: 0\r\nConnection: close\r\n\r\n", total));
  }
  const uint64_t end = std::min<uint64_t>(last.value_or(total - 1), total - 1);
  const ByteSpan body = file.subspan(*first, end - *first + 1);
  Bytes reply = ToBytes(
      fmt::format("HTTP/1.1 206 X\r\nContent-Range: bytes {}-{}/{}\r\nContent-Length: {}\r\nConnection: close\r\n\r\n",
                  *first, end, total, body.size()));
  reply.insert(reply.end(), body.begin(), body.end());
  return reply;
}

// The leftovers of an earlier start on the same file, each of a size that the input chooses and with the bytes that
// belong there, then the download that takes them up.
void Resume(FuzzInput& input) {
  const int64_t total = input.Number<uint32_t>() % (kLargest + 1);
  const int maxParts = input.Between(1, kMostParts);
  const uint8_t manner = input.Byte();
  const bool announcesRanges = !(manner & 1), statesLength = !(manner & 2), ignoresRanges = manner & 4;
  // As the loader cuts the file, with a part to the MiB.
  const int parts = static_cast<int>(std::clamp<int64_t>(total / kMiB, 1, maxParts));
  const int64_t partSize = total / parts;

  const std::string target = paths::Join(folder, "big");
  const PartialDownload disk(target);
  if (input.Byte() % 2) {
    files::WriteWhole(target + ".plan", input.TakeSized());
  } else {
    files::WriteWhole(target + ".plan", fmt::format("{};{}", total, maxParts > 1 ? parts : 0));
  }
  Leave(target, 0, total, input.Number<uint16_t>());
  Leave(disk.MergePath(), 0, total, input.Number<uint16_t>());
  for (int index = 0; index <= parts; ++index) {
    const int64_t start = std::min(index * partSize, total);
    const int64_t size = index + 1 < parts ? partSize : total - start;
    Leave(disk.PartPath(index), start, size, input.Number<uint16_t>());
  }

  server->AnswerWhole(
      [=](const std::string& request) { return Serve(request, total, announcesRanges, statesLength, ignoresRanges); });
  WebLoaderEX loader;
  loader.cMMulFlag = 1;
  std::atomic<int> outcome = -1;
  loader.LoadAssets(
      server->address() + "/big", target, [&](bool success) { outcome = success; }, 64 * 1024, 0, 0, true, maxParts);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (outcome < 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      std::fprintf(stderr, "The download never ended\n");
      std::abort();
    }
    loader.Step();
    std::this_thread::yield();
  }
  loader.Clear();
  if (outcome == 1) {
    const std::vector<std::string> left = files::ListFiles(folder);
    if (left != std::vector<std::string>{"big"} ||
        files::ReadBytes(target) != Bytes(Served().begin(), Served().begin() + total)) {
      std::fprintf(stderr, "A download that succeeded left %s, not the file alone\n", text::Join(left, ", ").c_str());
      std::abort();
    }
  }
}

}  // namespace

void Setup() {
  ConfigureApplication();
  DeviceFacts facts = Device::facts();
  facts.processorCount = kMostParts;
  Device::SetFacts(facts);
  server = std::make_unique<LoopbackServer>();
}

void Run(FuzzInput& input) {
  folder = EmptyFolder("download");
  if (input.Pick(2) == 0) {
    Read(input);
  } else {
    Resume(input);
  }
  RequireConfined({"download"});
}

std::vector<Bytes> MakeSeeds() {
  const std::string seeds = EmptyFolder("seeds");
  const std::string target = paths::Join(seeds, "a.rar");
  PartialDownload(target).Begin(3000, 3);
  const Bytes plan = ReadAndRemove(target + ".plan");
  files::RemoveAll(seeds);
  const auto number = [](auto value) {
    Bytes bytes(sizeof value);
    std::memcpy(bytes.data(), &value, sizeof value);
    return bytes;
  };
  const auto sizes = [&](int64_t total, int8_t parts) {
    Bytes bytes = number(total);
    bytes.push_back(static_cast<uint8_t>(parts));
    return bytes;
  };
  // A file of 2 MiB and a byte in two parts, and the sizes of the target, the merge and the parts.
  const auto resume = [&](uint8_t manner, std::initializer_list<uint16_t> files) {
    SeedBuilder seed(1);
    seed.Raw(number(static_cast<uint32_t>(2 * kMiB + 1))).Raw(number(uint16_t{1})).Byte(manner).Byte(0);
    for (const uint16_t code : files) seed.Raw(number(code));
    return seed.Build();
  };
  const Bytes part(1000, 'p');
  return {
      SeedBuilder(0).Byte(0).Sized(plan).Byte(2).Byte(0).Sized(part).Byte(1).Sized(part).Raw(sizes(3000, 3)).Build(),
      SeedBuilder(0).Byte(1).Sized(plan).Sized(Bytes(3000, 't')).Byte(0).Raw(sizes(3000, 3)).Byte(1).Build(),
      SeedBuilder(0).Byte(1).Sized("").Sized(Bytes(3000, 't')).Byte(1).Byte(6).Sized(part).Raw(sizes(3000, 0)).Build(),
      // Nothing yet; half of each part; the first merged and half of the second; all merged but not renamed.
      resume(0, {0, 0, 0, 0, 0}), resume(0, {0, 0, kWhole / 2, kWhole / 2, 0}),
      resume(0, {0, kWhole * 3 / 4, 0, kWhole, 0}), resume(0, {0, kWhole, 0, 0, 0}),
      // A server that ignores ranges, and one that does not say that it takes them, with a target half done.
      resume(4, {0, 0, kWhole / 2, kWhole, 1}), resume(1, {kWhole / 2, 0, 0, 0, 0})};
}

}  // namespace kelt::fuzz
