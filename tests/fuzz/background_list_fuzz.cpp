// The background download's list, from a real server on loopback, walked against the place that an earlier start
// saved: its entries' levels and paths, and the bundles that they name, which the server answers as well.
//
// Its seeds alone reach (libFuzzer's -print_coverage=1) VersionMgr::BGDownload, AcceptBackgroundList,
// WalkBackgroundList with the parse of each entry, HasBeenDownload and DownloadInBackground.

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "app/client.h"
#include "app/engine.h"
#include "app/game_config.h"
#include "app/util/local_prefs.h"
#include "assets/asset_const.h"
#include "assets/asset_mgr.h"
#include "assets/resourcer.h"
#include "fuzz/fuzz_target.h"
#include "fuzz/loopback_server.h"
#include "platform/base/time.h"
#include "platform/reflect/class.h"
#include "platform/reflect/settings.h"
#include "platform/world/frame_loop.h"
#include "platform/world/scene_object.h"
#include "sdk/platform_data_all.h"
#include "update/version_mgr.h"

namespace kelt::fuzz {

namespace {

constexpr std::string_view kList = "/and/splitLevResource.txt";
constexpr int kStatuses[] = {200, 206, 300, 302, 404, 500};

std::unique_ptr<LoopbackServer> server;

Bytes TakeReply(FuzzInput& input) {
  const uint8_t status = input.Byte();
  return HttpReply(kStatuses[status % std::size(kStatuses)], input.TakeSized());
}

bool Walking(const VersionMgr& versions) {
  return versions.state() == UpdateState::bgDownload && versions.bgDownloadStatu != BGDownloadStatus::WaitBGDownload;
}

void Walk(FuzzInput& input) {
  const Bytes list = TakeReply(input);
  const Bytes bundle = TakeReply(input);
  server->Answer([=](const std::string& target) { return target == kList ? list : bundle; });
  LocalPrefs::SetInt(VersionMgr::DOWNLOADED_FILES_VER, input.Number<int8_t>());
  LocalPrefs::SetInt(VersionMgr::DOWNLOADED_FILES_INDEX, input.Number<int8_t>());
  GameConfig::instance()->SetNeedDownloadResLv(input.Number<int8_t>());

  VersionMgr& versions = VersionMgr::instance();
  versions.SetState(UpdateState::bgDownload);
  versions.bgDownloadStatu = BGDownloadStatus::None;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (Walking(versions)) {
    if (std::chrono::steady_clock::now() > deadline) {
      std::fprintf(stderr, "The background download never ended its walk\n");
      std::abort();
    }
    versions.BGDownload();
    AssetMgr::instance().Step();
    Resourcer::Step();
    Time::Advance(0.05);
    FrameLoop::Step();
  }
  versions.SetState(UpdateState::none);
}

}  // namespace

void Setup() {
  ConfigureApplication();
  InstallClient();
  server = std::make_unique<LoopbackServer>();
  ProjectSettings::Set("PlatformData.versionUrl", server->address() + "/");
  ProjectSettings::Set("PlatformData.webUrl", server->address() + "/");
  const Ref<SceneObject> driver = SceneObject::Create("Driver");
  driver->SetActive(false);
  const Ref<GameConfig> config = driver->AddComponent<GameConfig>();
  config->platformTag = PlatformDataAll::Resolve(reflect::ParseEnum<PlatformDataEnum>("yotrTest").value())->id;
  config->useXXtea = config->useChangeName = config->useChangeSize = false;
  // The engine answers the requests; it is never started, so the update runs only as far as a target steps it.
  driver->AddComponent<Engine>()->SetEnabled(false);
  driver->SetActive(true);
  AssetConst::InitPaths();
  VersionMgr::instance().Init();
  FrameLoop::Step();
}

void Run(FuzzInput& input) {
  Walk(input);
  RequireConfined({});
}

std::vector<Bytes> MakeSeeds() {
  const std::string list = "7;1:notes/a,1:notes/b,far/c,x:far/c,1:../out,2:far/missing,50:far/a,51:far/b;";
  return {SeedBuilder(0).Sized(list).Byte(4).Sized("").Byte(0).Byte(0).Byte(50).Build(),
          SeedBuilder(0).Sized(list).Byte(0).Sized("not a bundle").Byte(7).Byte(2).Byte(50).Build(),
          SeedBuilder(0).Sized("8;1:far/a;").Byte(4).Sized("").Byte(8).Byte(0).Byte(0).Build()};
}

}  // namespace kelt::fuzz
