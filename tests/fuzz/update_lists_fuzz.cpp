// What the update server and the cache folder hand the update: version lists and the lists framed like them, the
// pending set, the version records, and the mode check's reply.
//
// Its seeds alone reach (libFuzzer's -print_coverage=1) VersionMgr::Init with LoadPendingSet and InitLocalVer, a
// CompareVersionList that takes a newer list of the same app, VersionList::SizeItems, RecordSizes and GetBundleSize.

#include "app/client.h"
#include "app/game_config.h"
#include "app/util/util.h"
#include "assets/asset_const.h"
#include "fuzz/fuzz_target.h"
#include "platform/base/files.h"
#include "platform/base/json.h"
#include "platform/world/scene_object.h"
#include "sdk/sdk_helper.h"
#include "update/download/version_records.h"
#include "update/mode_check.h"
#include "update/version_data.h"
#include "update/version_list.h"
#include "update/version_mgr.h"

namespace kelt::fuzz {

namespace {

void ReadList(std::string_view text) {
  const VersionList list(text);
  (void)list.version();
  (void)list.items();
  (void)list.CrcItems("fuzz: ");
  (void)VersionNumbers::Parse(text);
}

// The cache's own files, then a list from the server and a package's list of the bundles that it brought.
void Update(FuzzInput& input) {
  const std::string cache = AssetConst::localCacheURI;
  files::WriteWhole(cache + AssetConst::LAST_NEED_UPDATE_FILE + AssetConst::TEXT_EXTENSION, input.TakeSized());
  files::WriteWhole(VersionMgr::instance().localVersionPath(), input.TakeSized());
  VersionMgr& versions = VersionMgr::instance();
  versions.Init();
  (void)versions.CompareVersionList(std::string(input.TakeText()));
  versions.UpdateNeedDownloadFilesByList(std::string(input.TakeText()));
  const std::string path(input.TakeText());
  (void)versions.NeedDownloadFile(path);
  (void)versions.GetBundleCRC(path);
  (void)versions.GetBundleSize(path);
  versions.Clear();
}

void Records(FuzzInput& input) {
  const uint8_t which = input.Byte();
  const std::string_view text = AsText(input.Rest());
  switch (which % 5) {
    case 0: {
      VersionData data;
      data.SetData(text);
      (void)data.GetData();
      (void)data.GetUpdateVersionSize(data.appVersion());
      (void)data.GetNextVersion(data.updateVersion);
      break;
    }
    case 1:
      (void)VersionConfig::Parse(text).versionValue();
      break;
    case 2:
      (void)VersionBundleConfig::Parse(text).ToJson();
      break;
    case 3:
      (void)ModeReply::Parse(text);
      break;
    default:
      (void)ModeReply::Parse(Util::DencodeHtpStr(std::string(text)));
      break;
  }
}

}  // namespace

void Setup() {
  ConfigureApplication();
  InstallClient();
  // The update asks the channel for its addresses as it starts.
  const Ref<SceneObject> driver = SceneObject::Create("Driver");
  driver->AddComponent<GameConfig>();
  driver->AddComponent<SDKHelper>();
  AssetConst::InitPaths();
}

void Run(FuzzInput& input) {
  switch (input.Pick(3)) {
    case 0:
      ReadList(AsText(input.Rest()));
      break;
    case 1:
      Update(input);
      break;
    default:
      Records(input);
      break;
  }
  RequireConfined({});
}

std::vector<Bytes> MakeSeeds() {
  const std::string list = "5.3.0;main/ui_loadpanel_1234,lua/lua_99,config/config_7;main/ui_loadpanel_5120;";
  const std::string newer = "5.3.1;main/ui_loadpanel_1235,lua/lua_99,maps/m1_5;main/ui_loadpanel_5121,maps/m1_800;";
  const Json pending = Json::Object({{"lua/lua", 1}, {"maps/m1", 1}});
  VersionData record;
  record.AddVersionSize(2, 4096);
  record.AddVersionSize(3, 8192);
  VersionBundleConfig bundles{.version = "1.10.0",
                              .bundles = {{.id = "ui", .url = "ui.pakx", .level = 1, .crc = 77, .size = 1024}}};
  const std::string reply = R"({"abcdes0":"abcde1fghij","abcdeurl0":"abcdehttps://example.org/fghij"})";
  return {SeedBuilder(0).Raw(list).Build(),
          SeedBuilder(1)
              .Sized(pending.Dump())
              .Sized(list)
              .Sized(newer)
              .Sized("lua/lua_99,maps/m1_5")
              .Sized("maps/m1")
              .Build(),
          SeedBuilder(1).Sized("").Sized(list).Sized(newer).Sized("").Sized("main/ui_loadpanel").Build(),
          SeedBuilder(2).Byte(0).Raw(record.GetData()).Build(),
          SeedBuilder(2)
              .Byte(1)
              .Raw(R"({"version":"1.10.0","language":"en","os":"and","other":[{"key":"a","value":"b"}]})")
              .Build(),
          SeedBuilder(2).Byte(2).Raw(bundles.ToJson()).Build(),
          SeedBuilder(2).Byte(3).Raw(reply).Build(),
          SeedBuilder(2).Byte(4).Raw(Util::EncodeHtpStr(reply)).Build()};
}

}  // namespace kelt::fuzz
