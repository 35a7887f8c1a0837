/*
 * Measures the three stages of an update: downloading a file, unpacking a package and comparing
 * version lists. The first two run beside a minimal rival, curl or a bare LZ4 loop, and also have
 * their peak memory read from `/proc`. The last compares the client with itself at two list sizes,
 * to see how its time grows. Inputs are generated from fixed seeds and counts, so every run works
 * on the same data.
 */
#include <lz4.h>
#include <malloc.h>

#include <cmath>
#include <cstring>

#include "app/engine.h"
#include "app/game_config.h"
#include "app/util/compression_helpers.h"
#include "assets/asset_const.h"
#include "comparison.h"
#include "platform/base/byte_reader.h"
#include "platform/base/error.h"
#include "platform/base/random.h"
#include "platform/base/text.h"
#include "platform/base/time.h"
#include "platform/world/scene_object.h"
#include "support/nginx.h"
#include "update/download/web_loader_ex.h"
#include "update/packages/pack_folder.h"
#include "update/version_mgr.h"

namespace kelt::bench {
namespace {

constexpr size_t kMiB = 1024 * 1024;

/// Words from a small stock, so that LZ4 about halves it, as it does a bundle.
Bytes Compressible(size_t size, uint64_t seed) {
  Random random(seed);
  std::array<uint64_t, 1024> words;
  for (uint64_t& word : words) word = random.Next();
  Bytes bytes(size);
  // Copies whole words only; the sizes used here are multiples of 8, so no tail is left over.
  for (size_t at = 0; at + 8 <= size; at += 8) std::memcpy(&bytes[at], &words[random.Next() % words.size()], 8);
  return bytes;
}

double StatusMiB(const std::string& field) {
  // Takes the text after the field's name, where `stod` skips the blanks and stops at the unit:
  // "VmRSS: 2048 kB" gives 2. The colon belongs in `field`.
  return std::stod(text::Split(files::ReadText("/proc/self/status"), field).at(1)) / 1024;
}

/// How far the resident memory rises during `action`.
double ExtraMiB(const std::function<void()>& action) {
  // Free heap goes back to the system first; otherwise `action` could fill it again without
  // raising the resident size, and the rise would look too small.
  malloc_trim(0);
  // This resets the peak.
  File("/proc/self/clear_refs", File::Mode::Append).Write(AsBytes("5"));
  const double before = StatusMiB("VmRSS:");
  action();
  // The high-water mark also counts memory that `action` has freed again by now.
  return StatusMiB("VmHWM:") - before;
}

void Download(const std::string& url, const std::string& target) {
  WebLoaderEX loader;
  bool succeeded = false;
  const auto onComplete = [&](bool success) {
    succeeded = success;
    loader.Clear();
  };
  loader.LoadAssets(url, target, onComplete, 204'800, 0, 0, true, 1);
  loader.ThreadRun();
  // The flag starts as false, so a download whose callback has not come by the time `ThreadRun`
  // returns counts as failed too.
  if (!succeeded) Fail("The download has failed");
}

/// The least that makes files of a package of version 1: no checks, and no temporary names.
void UnpackBare(const std::string& packagePath, const std::string& folder) {
  File package(packagePath, File::Mode::Read);
  const auto takeInt = [&] { return ByteReader(package.ReadExactly(4)).Read<int32_t>(); };
  package.Seek(1);
  Bytes stored, plain;
  for (int left = takeInt(); left > 0; --left) {
    // The inner read takes one byte, the name's length, and the outer one then takes the name
    // itself.
    const std::string name(AsText(package.ReadExactly(package.ReadExactly(1)[0])));
    const size_t storedSize = takeInt();
    // The buffers only grow, so after the largest entry no more memory is taken.
    stored.resize(std::max(stored.size(), storedSize));
    package.Read({stored.data(), storedSize});
    const size_t size = takeInt();
    plain.resize(std::max(plain.size(), size));
    LZ4_decompress_safe(AsText(stored).data(), reinterpret_cast<char*>(plain.data()), storedSize, size);
    File(folder + name, File::Mode::Write).Write({plain.data(), size});
  }
}

/// Items whose CRCs differ from one `release` to the next for every other bundle.
std::string CrcItems(int count, int release) {
  std::vector<std::string> items;
  for (int number = 0; number < count; ++number) {
    // Odd numbers carry the release: role_1 goes from 1000000000 to 1000000001, while role_2 keeps
    // 1000000000 in both.
    items.push_back(fmt::format("roles/set{}/role_{}_{}", number % 97, number, 1'000'000'000 + number % 2 * release));
  }
  return text::Join(items, ",");
}

}  // namespace

KELT_BENCH(UpdateDownload) {
  const test::TempDir site, device;
  const Bytes block = Compressible(kMiB, 1);
  for (int count = 0; count < 512; ++count) files::Append(site / "big", block);
  const test::Nginx nginx(site.path());
  const std::string url = nginx.Url("/big"), target = device / "big";

  const auto ours = [&] {
    files::Remove(target);
    Download(url, target);
  };
  const auto curl = [&] {
    files::Remove(target);
    // `--fail` turns an HTTP error into a non-zero status instead of a saved error page, and
    // `--noproxy` keeps proxy settings from diverting the request.
    if (process::Run({"curl", {"--silent", "--fail", "--noproxy", "*", "--output", target, url}}).status != 0)
      Fail("curl has failed");
  };
  // A loader that held the whole file in memory would show about 512 here.
  compare.Report("MiB of extra memory for 512 MiB", ExtraMiB(ours), 32);
  compare.Time("512 MiB from nginx : curl", 1.25, ours, curl);
}

KELT_BENCH(UpdateUnpack) {
  const test::TempDir folder;
  constexpr size_t kLargest = 8 * kMiB;
  for (int number = 0; number < 600; ++number) {
    // Sizes run from 16 KiB to 760 KiB in steps of 24: number 33 gets 40 KiB. The single 8 MiB
    // entry sets the scale for the memory figure below.
    const size_t size = number == 300 ? kLargest : (16 + number % 32 * 24) * 1024;
    folder.Write(fmt::format("source/set{}/{}.pakx", number % 10, number), Compressible(size, number));
  }
  const std::string package = folder / "package";
  PackFolder::Pack(folder / "source", package, {}, [](ByteSpan content) { return LZ4Helper::Compress(content); });

  // Each run gets a new folder, so that deleting files is no part of it.
  int run = 0;
  const auto next = [&] { return folder / std::to_string(++run); };
  const auto ours = [&] { PackFolder::UnpackByMode("lz4", package, next(), {}, nullptr, true); };
  // The rise is divided by the largest entry's unpacked size, so 20 MiB of extra memory would be
  // reported as 2.5.
  compare.Report(fmt::format("extra memory : largest entry, of {} MiB packed", files::Size(package) / kMiB),
                 ExtraMiB(ours) * kMiB / kLargest, 3);
  compare.Time("unpacking LZ4 : decoding and writing", 1.25, ours, [&] { UnpackBare(package, next()); });
}

KELT_BENCH(UpdateVersionLists) {
  const Ref<SceneObject> main = SceneObject::Create("Main");
  // Logging is off before anything is timed, so that its cost stays out of the comparison.
  main->AddComponent<GameConfig>()->SetLogLevel(static_cast<int>(Logger::LogLevel::OFF));
  main->AddComponent<Engine>();
  VersionMgr& versions = VersionMgr::instance();

  // By hand, for each run needs a client that has just read its local list. The sizes take turns, as in `Time`.
  struct Lists {
    std::string local, newer;
    double best = INFINITY;
  };
  const auto listsOf = [](int count) { return Lists{"1.0.0;" + CrcItems(count, 0), "1.0.1;" + CrcItems(count, 1)}; };
  Lists few = listsOf(5'000), many = listsOf(50'000);
  const auto timeOnce = [&](Lists& lists) {
    versions.DeleteCache();
    files::WriteWhole(versions.localVersionPath(), lists.local);
    files::WriteWhole(AssetConst::localCacheURI + "lastNeedUpdateFile.txt", "{}");
    // `Init` follows the writing of both files and precedes the clock, so only the comparison
    // itself is timed.
    versions.Init();
    const double start = Time::realtimeSinceStartup();
    versions.CompareVersionList(lists.newer);
    lists.best = std::min(lists.best, Time::realtimeSinceStartup() - start);
    // role_1 has an odd number, so its CRC differs between the lists and it must be pending after
    // a comparison that did its work.
    if (!versions.NeedDownloadFile("roles/set1/role_1")) Fail("Nothing has become pending");
  };
  for (int round = 0; round < 15; ++round) {
    timeOnce(few);
    timeOnce(many);
  }
  // For ten times the bundles, linear work would give about 10 and quadratic work about 100.
  compare.Report(fmt::format("50,000 bundles : 5,000 ({:.3g} ms : {:.3g} ms)", many.best * 1e3, few.best * 1e3),
                 many.best / few.best, 12);
}

}  // namespace kelt::bench
