#include "app/app_test.h"
#include "platform/base/crypto.h"
#include "platform/base/device.h"
#include "platform/base/text.h"
#include "platform/host/android_activity.h"
#include "platform/host/desktop_activity.h"
#include "sdk/sdk_helper.h"
#include "support/http_server.h"
#include "update/version_mgr.h"

namespace kelt::test {

struct Unformattable {};

}  // namespace kelt::test

template <>
struct fmt::formatter<kelt::test::Unformattable> : formatter<int> {
  auto format(kelt::test::Unformattable, format_context& context) const {
    ADD_FAILURE() << "a line below the level was formatted";
    return context.out();
  }
};

namespace kelt::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsSupersetOf;
using ::testing::MatchesRegex;
using LoggerTest = GameTest;

TEST_F(LoggerTest, WritesWhatTheLevelAllowsAndFormatsNothingElse) {
  Run("GameConfig.instance:SetLogLevel(4)");
  log.Clear();
  Logger::Log("{}", Unformattable{});
  Run("Logger.Log('quiet') Logger.LogWarning('{0} of {1:F1}', {3, 10}) Logger.LogError('{braces}')");
  EXPECT_THAT(log.text(),
              MatchesRegex("Logger [0-9]{2}:[0-9]{2}:[0-9]{2}-[0-9]{3} 3 of 10.0\nLogger .* \\{braces\\}\n?"));
  EXPECT_EQ(log.errors().size(), 1u);
}

class UploadTest : public AppTest {
 protected:
  void SetUp() override {
    GameConfig::clientSecret = "secret";
    Device::SetFacts({.model = "Box \"2\\", .uniqueIdentifier = "id-1", .operatingSystem = "Linux"});
    Device::SetNetworkInterfaces({{.name = "lo"}, {.name = "eth0", .physicalAddress = "0A0B0C0D0E0F"}});
    server.Serve("/log/log", "ok");
  }

  void UseServer() {
    edition().SetHost(server.Url());
    edition().channelId = 12;
  }

  /// The event of that type, as "name=value" in order.
  std::vector<std::string> Upload(const std::string& type) {
    std::vector<std::string> fields;
    EXPECT_TRUE(StepUntil([&] {
      for (const ServedRequest& request : server.requests("/log/log")) {
        if (request.field("type") != type) continue;
        for (const auto& [name, value] : request.fields()) fields.push_back(name + "=" + value);
      }
      return !fields.empty();
    }));
    return fields;
  }

  HttpServer server;
};

TEST_F(UploadTest, AnEventCarriesItsFieldsInOrderAndDoesNotAbortTheOneBefore) {
  UseServer();
  StartGame();
  LogHelp& events = *LogHelp::instance();
  GameConfig::installBuildTime = "today";
  events.SetAppVer("1.2");
  events.SendLogToServer("first", {{"z", "1"}, {"sdk_udid", "u"}, {"y", "2"}, {"x", "3"}, {"w", "4"}, {"v", "5"}});
  events.DecodeGameFinishHttp(3);

  // The sign is `printf id-1secret | md5sum`.
  EXPECT_THAT(Upload("first"),
              ElementsAre("type=first", "sign=33056c7da8071153ad1754234ffbe0f2", "network=wifi", "platform_tag=yotr",
                          "device_model=Box \"2\\", "os_name=Linux", "os_ver=4.3", "mac_addr=0A0B0C0D0E0F", "udid=id-1",
                          "app_ver=1.2", "group_id=3", "channel_id=12", "buildTime=today", "sdk_udid=u", "param1=1",
                          "param2=2", "param3=3", "param4=4"));
  EXPECT_EQ(Upload("decode3").back(), "sdk_udid=u");
  EXPECT_TRUE(StepUntil([&] { return log.Count("POST Success | ok") == 3; })) << "with the activation";
}

TEST_F(UploadTest, NoDeviceDataIsSentBeforeConsent) {
  // This edition's channel lets the server ask for consent.
  config->platformTag = PlatformDataEnum::varnesk_pc;
  VersionMgr::instance().serverPrivacyDefault = "no";
  UseServer();
  StartGame();

  const std::string before = text::Join(Upload("activation"), "&");
  EXPECT_THAT(before, HasSubstr("sign=" + crypto::Md5Hex("secret") + "&"));
  EXPECT_THAT(before, HasSubstr("&device_model=&os_name=windows&os_ver=&mac_addr=&udid=&"));
  EXPECT_EQ(LogHelp::instance()->GetMacAddress(), "");

  SDKHelper::instance()->SetAgreePrivary(true);
  LogHelp::instance()->DecodeGameStartHttp();
  EXPECT_THAT(Upload("decodeStart"), IsSupersetOf({"sign=33056c7da8071153ad1754234ffbe0f2", "udid=id-1"}));
}

TEST_F(UploadTest, OnAndroidTheActivityDescribesTheDeviceAndBadDataIsOnlyLogged) {
  BehaveAs(Platform::Android);
  const auto activity = DesktopActivity::Install();
  UseServer();
  StartGame();
  EXPECT_THAT(Upload("activation"), IsSupersetOf({"sign=33056c7da8071153ad1754234ffbe0f2", "os_name=android"}));

  activity->Answer("GetDevicesInfo", R"({"group_id": "many"})");
  LogHelp::instance()->content.clear();
  LogHelp::instance()->DecodeGameStartHttp();
  EXPECT_TRUE(log.Contains(LogKind::Error, "SendLogToServer is Error : "));
}

TEST_F(UploadTest, WithoutAnActivityOrAFacadeTheServiceStillStarts) {
  BehaveAs(Platform::Android);
  UseServer();
  edition().platformId = PlatformId::pomrek;
  main->AddComponent<LogHelp>();
  Activate();
  EXPECT_TRUE(log.Contains("get static object fail ***"));
  EXPECT_EQ(LogHelp::instance()->channel_id, 12);
  EXPECT_THROW(LogHelp::instance()->RestartApp(0), JavaError);
}

}  // namespace
}  // namespace kelt::test
