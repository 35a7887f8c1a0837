/*
 * Measures the asset layer from three sides: the cost of opening a protected bundle, whether
 * lookups and idle steps stay cheap as bundles pile up, and how many connections a crowd of small
 * downloads takes. Each benchmark first makes a Folders, which points the static paths of
 * AssetConst into a temporary directory, and only then writes or loads bundles. StepAssets drives
 * the asset manager and the resourcer by hand where requests have to make progress.
 */
#include <fmt/core.h>

#include "assets/asset_const.h"
#include "assets/asset_mgr.h"
#include "assets/protection/bundle_creater.h"
#include "assets/protection/ios_bundle_to_xxtea.h"
#include "assets/protection/xxtea.h"
#include "assets/resourcer.h"
#include "comparison.h"
#include "platform/base/crypto.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/world/content/bundle_file.h"
#include "platform/world/frame_loop.h"
#include "platform/world/scene_object.h"
#include "support/http_server.h"
#include "support/project.h"
#include "update/version_mgr.h"

namespace kelt::bench {
namespace {

/// A package and a download cache of the benchmark's own.
struct Folders {
  // The paths are static and outlive this object, so it has to stay in scope for as long as
  // anything uses them. File names are appended to the two URIs directly, hence their trailing
  // slashes.
  Folders() {
    AssetConst::dataPath = root / "app";
    AssetConst::localStreamURI = root / "app/and/";
    AssetConst::localCacheURI = root / "cache/";
  }

  // Members are initialised before the constructor's body, so the paths can be built from it
  // there.
  test::TempDir root;
};

// The bundle's only asset is a text of the caller's bytes, so they set its size: one byte for the
// small bundles, 64 MiB for the protected one.
Bytes ItemBundle(Bytes content) { return BundleFile::Write("item", {{{"item", "item", "text"}, std::move(content)}}); }

// Ends a timed opening completely, so that the 64 MiB of one round are not still waiting to be
// freed in the next.
void Close(const Ref<Bundle>& bundle) {
  bundle->Unload(true);
  Object::FreeDestroyed();
}

void StepAssets() {
  AssetMgr::instance().Step();
  Resourcer::Step();
}

}  // namespace

KELT_BENCH(ProtectedBundle) {
  const Folders folders;
  AssetConst::IOS_Assets_MaJiaBao = AssetConst::IOS_Assets_ChangeSize = AssetConst::IOS_Assets_UseXXtea = true;
  AssetConst::XXTeaKeyStr = IOSBundleToXXTea::SaveRandomXXTeaKey(10);
  AssetConst::CCBBKey = AssetConst::CCBpKey = AssetConst::CCBpIVKey = IOSBundleToXXTea::SaveRandomXXTeaKey(32);

  // Random bytes do not compress, so the full 64 MiB have to be read and decrypted on both sides.
  const Bytes bundle = ItemBundle(crypto::RandomBytes(64 << 20));
  const std::string plainFile = folders.root.Write("plain.pakx", bundle);
  // The step after this works on a folder, so the file has to be on disk before it.
  files::WriteWhole(AssetConst::localStreamURI + "item.pakx", XXTea::EncrypCAB("item", bundle));
  IOSBundleToXXTea::EncryptWithPath(AssetConst::localStreamURI, "");
  XXTea::AfterCABReplaceList();
  XXTea::InitAESSMapFile();
  BundleCreater::SetXXTeaKeyBytes();

  // The baseline uses the same key as the protected bundle, with its first 16 bytes, one AES
  // block, as the initialisation vector.
  const ByteSpan key = AsBytes(AssetConst::CCBBKey);
  const Bytes cipher = crypto::AesCbcEncrypt(bundle, key, key.first(16));
  compare.Time(
      "opening a protected 64 MiB bundle, against AES and a plain open", 1.5,
      [] { Close(BundleCreater::GetBundleByPath("item")); },
      [&] {
        crypto::AesCbcDecrypt(cipher, key, key.first(16));
        Close(Bundle::LoadFromFile(plainFile));
      });
}

KELT_BENCH(LoadedBundles) {
  const Folders folders;
  files::WriteWhole(AssetConst::localStreamURI + "roles/wolf.pakx",
                    test::TestProject().Write("Assets/Res/Roles/Wolf.template", "{}").BuildBundle("roles/wolf"));
  // One round trip before the timing gets the first load out of the way, so that the loops below
  // meet a cached asset and a pooled instance.
  Resourcer::Recycle(Resourcer::Get("Roles", "Wolf"));

  AssetMgr& assets = AssetMgr::instance();
  const Bytes item = ItemBundle({1});
  // Shared by both calls of timeWith, so that each adds only what is lacking: 1 to 99 for the
  // first, then 100 to 9,999. It starts at 1 because the wolf's bundle is already there.
  int loaded = 1;
  const auto timeWith = [&](int count) {
    for (; loaded < count; ++loaded) {
      assets.UpdateAssetInfoInCache(fmt::format("{}/item", loaded), Bundle::LoadFromMemory(item), {}, AssetType::def,
                                    1);
    }
    const auto time = [](auto action) {
      return Comparison::Seconds([&] {
        for (int i = 0; i < 50'000; ++i) action();
      });
    };
    return std::pair(time([&] { assets.GetAsset("Roles/Wolf"); }),
                     time([] { Resourcer::Recycle(Resourcer::Get("Roles", "Wolf")); }));
  };
  // The small count has to come first, as bundles are only ever added.
  const auto [hitAmongFew, getAmongFew] = timeWith(100);
  const auto [hitAmongMany, getAmongMany] = timeWith(10'000);
  // A search through all bundles would take about a hundred times as long among a hundred times as
  // many, so a limit of 1.5 leaves room for noise but not for a scan.
  compare.Report("a cache hit among 10,000 bundles, against 100", hitAmongMany / hitAmongFew, 1.5);
  compare.Report("a pooled Get among 10,000 bundles, against 100", getAmongMany / getAmongFew, 1.5);
  compare.Report("allocations of 1,000 steps with nothing queued", Comparison::CountAllocations([] {
                   for (int i = 0; i < 1000; ++i) StepAssets();
                 }),
                 0);
}

KELT_BENCH(SmallDownloads) {
  constexpr int kBundles = 2000;
  const Folders folders;
  test::HttpServer server;
  server.Serve("/and/assets/*", std::string(AsText(ItemBundle({1}))));
  VersionMgr::SetSourcesUpdateURL(server.Url());

  // The callbacks hold references to both counters, so the function must not go on to its end
  // until all of them have run.
  int answered = 0;
  int failed = 0;
  for (int i = 0; i < kBundles; ++i) {
    Resourcer::GetAsset(fmt::format("{}/item", i), [&](Ref<Object> asset, bool) {
      ++answered;
      failed += !asset;
    });
  }
  // A download that fails answers with a null asset and is counted here too, so failures end the
  // wait and are reported after it.
  while (answered < kBundles) {
    FrameLoop::Step();
    StepAssets();
  }
  if (failed > 0) Fail("{} downloads failed", failed);
  // The limit follows the manager's own loadCount, so it is met only if the 2,000 downloads reuse
  // their connections.
  compare.Report("connections for 2,000 small bundles", server.connectionCount(), AssetMgr::instance().loadCount);
}

}  // namespace kelt::bench
