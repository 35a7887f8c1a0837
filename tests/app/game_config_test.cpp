#include "app/app_test.h"
#include "app/util/local_prefs.h"
#include "app/util/util.h"
#include "assets/asset_const.h"
#include "assets/protection/xxtea.h"
#include "platform/base/files.h"

namespace kelt::test {
namespace {

class GameConfigTest : public AppTest {
 protected:
  static std::string CachedHostFile() { return AssetConst::localCacheURI + "hostURL.txt"; }

  void SetUp() override {
    edition().SetHost("http://table/");
    files::WriteWhole(CachedHostFile(), "http://cached/");
    Util::SetInt("volume", 7);
  }
};

TEST_F(GameConfigTest, AFirstStartKeepsTheCachedHostAndStoresWhatItRunsAs) {
  Activate();
  EXPECT_EQ(config->loginUrl(), "http://cached/user/login");
  EXPECT_EQ(config->csVersion, 127);
  EXPECT_EQ(config->cachePath(), folder / "data/");
  EXPECT_EQ(Util::GetString("platformTag"), "yotrTest");
  EXPECT_EQ(Util::GetString("key_comproessVal"), edition().upkCompressMode);
  EXPECT_EQ(Util::GetString("key_zorbVersion"), Application::engineVersion());
}

class ChangedBuildTest : public GameConfigTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(ChangedBuildTest, DropsTheCachedHostBeforeItIsUsed) {
  Util::SetString(GetParam(), "another");
  Activate();
  EXPECT_FALSE(files::Exists(CachedHostFile()));
  EXPECT_EQ(config->host(), "http://table/");
  EXPECT_NE(Util::GetString(GetParam()), "another");
  EXPECT_EQ(Util::HasKey("volume"), GetParam() != "key_zorbVersion") << "only a new engine clears the settings";
}
INSTANTIATE_TEST_SUITE_P(, ChangedBuildTest, ::testing::Values("platformTag", "key_comproessVal", "key_zorbVersion"));

TEST_F(GameConfigTest, DeciphersTheTablesAddressesOnceAndNeverTheCachedHost) {
  PlatformData::urlOrIpKey = "key";
  edition().SetHost("key###" + XXTea::Encrypt("http://table/", "key"));
  edition().webUrl = "key###" + XXTea::Encrypt("http://web/", "key");
  edition().versionUrl = edition().appConfigUrl = "";
  Activate();
  EXPECT_EQ(config->host(), "http://cached/");

  const Ref<GameConfig> copy = SceneObject::Create()->AddComponent<GameConfig>();
  Step();
  EXPECT_FALSE(copy);
  EXPECT_EQ(GameConfig::instance(), config);
  EXPECT_EQ(config->webUrl(), "http://web/");
}

TEST_F(GameConfigTest, AnEditionWithoutARowEndsTheStartWithOneError) {
  config->platformTag = PlatformDataEnum::th_ios_release;
  main->AddComponent<Engine>();
  main->AddComponent<LogHelp>();
  Activate();
  Step(2);
  EXPECT_THAT(log.errors(), ::testing::ElementsAre(::testing::HasSubstr("th_ios_release")));
  EXPECT_EQ(Application::exitCode(), 1);
  EXPECT_FALSE(Engine::Exists());
}

TEST_F(GameConfigTest, LauncherTextsStopAtTheFirstMalformedEntry) {
  config->useLocalAssets = false;
  Activate();
  const struct {
    const char* second;
    const char* notice;
  } cases[] = {{"Cancel 'no flag'", ""}, {"Nonsense|||'a'", ""}, {"Cancel|||'open", "it's"}, {"Notice|||'b'", "it's"}};
  for (const auto& [second, notice] : cases) {
    config->LanguageStrList = {"Notice||| 'it's',", second, "Confirm|||'OK'"};
    EXPECT_THROW(config->LoadConfigFile(), Error) << second;
    EXPECT_EQ(config->GetLanguageById(LanguageId::Notice), notice) << second;
    EXPECT_EQ(config->GetLanguageById(LanguageId::Confirm), "") << second;
  }

  config->SetLanCfg({{"Confirm", "'\\u597d'"}});
  config->LoadConfigFile();
  EXPECT_EQ(config->GetLanguageById(LanguageId::Confirm), "好");
}

TEST_F(GameConfigTest, LocalAssetsTakeTheTextsFromTheProjectsFile) {
  config->languageType = Language::EN;
  folder.Write(
      "app/LuaCfg/Config/en/lang.lua",
      "return {\r\n['Bag/Title']='Bag',\r\n['LanguageId/Launcher/Notice']='Note',\r\n['LanguageId/Short']='x',\n"
      "['Other/Text']='y',\r\n['LanguageId/Launcher/Cancel']='No'}");
  Activate();
  EXPECT_EQ(config->GetLanguageById(LanguageId::Notice), "Note");
  EXPECT_EQ(config->GetLanguageById(LanguageId::Cancel), "No");
  EXPECT_TRUE(log.Contains(LogKind::Error, "LanguageId/Short"));
}

TEST_F(GameConfigTest, ClearingTheCacheTakesItsFolderAndEverySettingForGood) {
  Activate();
  Util::ClearCache();
  LocalPrefs::Reload();
  EXPECT_FALSE(files::Exists(AssetConst::localCacheURI));
  EXPECT_FALSE(Util::HasKey("volume"));
  EXPECT_FALSE(Util::HasKey("key_line_num"));
}

}  // namespace
}  // namespace kelt::test
