/*
 * Holds the table of editions to its promises: which adapter an edition starts with, what its row
 * contains, and where settings and host come from. Each test starts an edition through the
 * fixture, which resolves its row, builds the facade and runs a frame. The rows are shared by
 * everything in the process, so a value written to one stays there for later starts. Stop() has to
 * run between two starts within a test, as it destroys the driver that carries the facade.
 */
#include <set>

#include "assets/asset_const.h"
#include "platform/base/files.h"
#include "platform/base/text.h"
#include "sdk/channel_test.h"
#include "sdk/platform_data_all.h"
#include "sdk/sdk_factory.h"

namespace kelt::test {
namespace {

using Editions = ChannelTest;

// Adapter class first, then the names of its editions, separated by single spaces. Each row of the
// table must be named here, or the test below fails, so a new edition needs an entry and a higher
// row count.
constexpr std::pair<const char*, const char*> kEditionsOfAdapter[] = {
    {"YotrSDKHelper",
     "yotrTest yotrWebGLSSL yotr_VN yotrPublic yotrQa baker bexil_and kr_and_qa kr_ios_debug en_and_qa "
     "en_and_debug en_ios_debug vn_vuskel_and_qa yenvik_h5_webgl solbrek_h5_webgl gamenurzo_h5_webgl "
     "brolmar_h5_webgl yenvik_webgl overseas_webgl tuvrin_webgl th_and_debug rus_quick_tessik_and_qa"},
    {"ALofaMiniGameSDKHelper", "minigame"},
    {"KormelWebGLSDKHelper", "kormel_webgl"},
    {"VaskorNewSDKHelper", "vaskor_and_new"},
    {"ALofaSDKHelper", "alofa_and"},
    {"ALofaIosSDKHelper", "alofa_ios alofaruxo_ios"},
    {"ALofaGrondelSDKHelper", "alofaruxo_and_grondel"},
    {"ALofaQuibrelSDKHelper", "alofaruxo_and_quibrel"},
    {"ALofaPomrekSDKHelper", "alofaruxo_and_gelnix"},
    {"ALofaPavlekSDKHelper", "alofaruxo_and_pavlek"},
    {"ALofaBrevokSDKHelper", "alofaruxo_and_brevok"},
    {"ALofaSulvorSDKHelper", "alofaruxo_and_sulvor"},
    {"ALofaKavloSDKHelper", "alofaruxo_and_kavlo"},
    {"ALofaMurvioSDKHelper", "alofaruxo_and_murvio"},
    {"ALofaTrevanolSDKHelper", "alofaruxo_and_trevanol"},
    {"ALofaTrevanol1SDKHelper", "alofaruxo_and_trevanol1"},
    {"ALofaWurdanSDKHelper", "alofaruxo_and_wurdan"},
    {"ALofaWurdan1SDKHelper", "alofaruxo_and_wurdan1"},
    {"ALofaHestovSDKHelper", "alofaruxo_and_hestov"},
    {"ALofaTessikSDKHelper", "alofaruxo_and_tessik"},
    {"ALofaFendrakSDKHelper", "alofaruxo_and_fendrak"},
    {"ALofaMurvio1SDKHelper", "alofaruxo_and_murvio1"},
    {"ALofaRindakSDKHelper", "alofaruxo_and_rindak"},
    {"VarneskPCSDKParent", "varnesk_pc"},
    {"ADravikPCSDKHelper", "adravik_pc"},
    {"ADravikPCGruskSDKHelper", "adravik_pc_grusk"},
    {"KormelPCSDKHelper", "kormel_pc"},
    {"MelvIOSSDKHelper", "melv_ios"},
    {"MelvAndSDKHelper", "melv_and"},
    {"PelgorPCSDKHelper", "pelgor_pc"},
    {"BexilGamePCSDKHelper", "bexil_game_pc"},
    {"MelvBelzorAndSDKHelper", "melv_belzor_and"},
    {"FarnokGamePCSDKHelper", "farnok_pc"},
    {"WanDravikWebGLSDKHelper", "wandravik_webgl"},
    {"FusionDravikSDKHelper", "fusiondravik"},
    {"FusionDravikPCSDKHelper", "fusiondravik_PC"},
    {"BDravikSDKPCHelper", "bdravik_pc"},
    {"KrEnAndSDKHelper", "kr_and_release kr_and_debug en_and_release en_and_release_new th_and_release"},
    {"KrEnIOSSDKHelper", "kr_ios_release en_ios_release"},
    {"AYolvekWebGLSDKHelper", "ayolvek_webgl"},
    {"VnZordelVuskelAndSDKHelper", "vn_vuskel_and vn_vuskel_and_test vn_vuskel_and_banshu"},
    {"VnIOSSDKHelper", "vn_vuskel_ios vn_vuskel_ios_test"},
    {"SorbelWebGLSDKHelper", "sorbel_webgl"},
    {"TebrakWebGLSDKHelper", "teb_rak_webgl"},
    {"DunvarWebGLSDKHelper", "dunvar_h5_webgl"},
    {"WebGLSDKHelperParent",
     "molbrik_h5_webgl hestov_h5_webgl harvex_webgl vestoq_webgl zimvol_h5_wbgl rovnak_h5_webgl "
     "tuvrin_h5_webgl"},
    {"PloskaGamePCSDKHelper", "ploska_h5_webgl ploska_game_pc"},
    {"NorvexNorvexKrGamePCSDKHelper", "norvex_game_pc"},
    {"RusAndSDKHelper", "rus_quick_tessik_and"},
};

TEST_F(Editions, EachStartsWithItsAdapterAndAnswersALogin) {
  std::set<std::string> started;
  for (const auto& [adapter, editions] : kEditionsOfAdapter) {
    for (const std::string& edition : text::Split(editions, ' ')) {
      SCOPED_TRACE(edition);
      // Every edition runs as Android here, those for iOS, PC and the web included: the row
      // decides on the adapter.
      StartAndroid(edition);
      // Defined after the start, since that installs a new activity. The comma sends the message
      // first and then returns an empty value to the caller. An adapter that does not ask the
      // activity has to fail by itself, as no launch arguments are given.
      activity->Define("login", [this](const auto&) { return activity->Send("loginFail"), JavaValue(); });
      EXPECT_EQ(SDKHelper::instance()->sdkParent()->GetClass().name(), adapter);
      Run("sdk:AutoLogin()");
      Step();
      EXPECT_EQ(Heard(), "failure");
      Stop();
      started.insert(edition);
    }
  }
  // Counts rows, not names: two rows can share an id, as en_and_qa shows below. The loop after it
  // then proves that no row's id was left out of the list above.
  EXPECT_EQ(PlatformDataAll::all().size(), 89u);
  for (const auto& row : PlatformDataAll::all()) EXPECT_TRUE(started.contains(reflect::EnumName(row->id)));
}

TEST_F(Editions, FamiliesWithoutARowOfTheirOwnHaveAdaptersToo) {
  // The family alone does not decide: durnak has an adapter for Android and one for iOS, and falls
  // back to YotrSDKHelper on Windows.
  const std::tuple<PlatformId, Platform, const char*> cases[] = {
      {PlatformId::durnak, Platform::Android, "DurnakAndSDKHelper"},
      {PlatformId::durnak, Platform::Ios, "DurnakIOSSDKHelper"},
      {PlatformId::durnak, Platform::Windows, "YotrSDKHelper"},
      {PlatformId::vaskor_and, Platform::Android, "VaskorSDKHelper"},
      {PlatformId::alofa, Platform::Android, "ALofaCSDKHelper"},
  };
  for (const auto& [family, platform, adapter] : cases) {
    // Borrows the row of baker and overwrites its family before the start, in which the adapter is
    // chosen.
    Edition("baker").tablePlatformId = family;
    Start("baker", {}, platform);
    EXPECT_EQ(SDKHelper::instance()->sdkParent()->GetClass().name(), adapter);
    Stop();
  }
}

TEST_F(Editions, TheFactoryRefusesAKeyWithoutARowAndAMissingOwner) {
  const auto owner = SceneObject::Create();
  // The key is a valid enum value, so it is the lookup in the table that fails, and the error
  // names the key.
  EXPECT_THAT([&] { SDKFactory::CreateSDKHelp(PlatformDataEnum::th_ios_release, owner); },
              testing::ThrowsMessage<Error>(testing::HasSubstr("th_ios_release has no row")));
  // This key has a row, which leaves the null owner as the reason for the error.
  EXPECT_THROW(SDKFactory::CreateSDKHelp(PlatformDataEnum::yotrTest, nullptr), Error);
}

TEST_F(Editions, ScriptsReadTheTableAndTheFirstOfTwoRowsWins) {
  Start("en_and_qa");
  // The two booleans go through tostring because table.concat accepts just strings and numbers.
  Run("function Show(row) return table.concat({row.id, row.platformId, row.versionType, row.language, row.channelId,"
      "  tostring(row.useSdk), tostring(row.useVoice), row.upkCompressMode, row.appFileName,"
      "  row.streamingAssetsFileName, row.resPackageFilesPath}, ' ') end");
  // The running row and all[56] share the id 120 and differ in one field, streamingAssetsFileName:
  // appFiles here, streamingAssetsFiles there.
  EXPECT_EQ(Text("Show(GameConfig.instance.platformData)"),
            "120 0 0 4 99999 false false rar appFiles appFiles resPackageFilesPathDefault");
  EXPECT_EQ(Text("Show(PlatformDataAll.all[56])"),
            "120 0 0 4 99999 false false rar appFiles streamingAssetsFiles resPackageFilesPathDefault");
  EXPECT_EQ(Text("Show(PlatformDataAll.all[64])"),
            "102 44 1 3 0 true true rar appFiles_vn appFiles resPackageFilesPathDefault");
  EXPECT_EQ(Text("Show(PlatformDataAll.all[83])"),
            "3002 70 1 5 0 true false lz4 appFiles_pc streamingAssetsFiles resPackageFilesPathKrPC");
}

TEST_F(Editions, SettingsReachOnlyTheRunningEditionAndTheLaterOneHolds) {
  // Values for every edition and for single ones are given together. For baker the host of its own
  // entry replaces the general one.
  ProjectSettings::SetAll(Json::Parse(R"({
    "PlatformData.host": "http://all/", "PlatformData.gameUrl": "all", "PlatformData.webUrl": "http://cdn:81/game/",
    "PlatformData.editions": {"baker": {"host": "http://baker/", "gameUrl": "baker"}, "yotrQa": {"channelId": 1}}})"));
  // Given after the settings above, so it beats even baker's own entry: gameUrl goes from "all"
  // over "baker" to "given".
  ProjectSettings::SetFromText("PlatformData.gameUrl=given");
  Start("baker");

  PlatformData& row = GameConfig::instance()->platformData();
  EXPECT_EQ(row.host(), "http://baker/");
  EXPECT_EQ(row.gameUrl, "given");
  // versionUrl is not set by itself but follows webUrl.
  EXPECT_EQ(row.versionUrl, "http://cdn:81/game/");
  // The channelId of 1 is meant for yotrQa and must not reach baker.
  EXPECT_EQ(Text("sdk:GetSubChannelId()"), "99999");
  EXPECT_EQ(Text("sdk:GetMeta('PrivacyURL')"), "http://cdn:81/def/privacy/privacy.txt");
  // Another row of the table stays as it was, although webUrl was given for every edition.
  EXPECT_EQ(PlatformDataAll::all()[0]->webUrl, "");

  // An unknown name is refused even when a different edition is resolved, so a misspelt entry
  // cannot go unnoticed.
  ProjectSettings::SetFromText(R"(PlatformData.editions={"bakr": {}})");
  EXPECT_THAT([] { PlatformDataAll::Resolve(PlatformDataEnum::yotrQa); },
              testing::ThrowsMessage<Error>(testing::HasSubstr("bakr")));
}

TEST_F(Editions, TheHostComesFromTheServerThenTheCacheThenTheChannel) {
  StartAndroid("melv_and");
  AssetConst::isUseNewAPI = true;
  // Builds a new row on each call, so that no host carries over from the previous question.
  const auto hostOfNewRow = [] { return PlatformData{._host = "http://row/"}.host(); };
  const std::string cached = AssetConst::localCacheURI + "hostURL.txt";

  // An empty answer from the channel counts as none, which leaves the row's own host.
  activity->Answer("GetHostUrl", "");
  EXPECT_EQ(hostOfNewRow(), "http://row/");
  activity->Answer("GetHostUrl", "http://channel/");
  // A cache file of nothing but white space counts as empty, so the channel is asked.
  files::WriteWhole(cached, " \r\n");
  EXPECT_EQ(hostOfNewRow(), "http://channel/");
  // With a host in the file the cache beats the channel, and the line end is cut off.
  files::WriteWhole(cached, "http://cached/\r\n");
  EXPECT_EQ(hostOfNewRow(), "http://cached/");

  PlatformData row;
  // The server's host beats the cache. It is not kept in the row: once cleared, the same row gives
  // the cached host again.
  GameConfig::serverGivedHost = "http://server/";
  EXPECT_EQ(row.host(), "http://server/");
  GameConfig::serverGivedHost.clear();
  EXPECT_EQ(row.host(), "http://cached/");
  // A host set on the row itself comes before the cached one.
  row.SetHost("http://set/");
  EXPECT_EQ(row.host(), "http://set/");
}

}  // namespace
}  // namespace kelt::test
