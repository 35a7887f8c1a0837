#include <set>

#include "app/game_config.h"
#include "assets/assets_fixture.h"
#include "assets/protection/bundle_creater.h"
#include "assets/protection/change_class_name.h"
#include "assets/protection/ios_bundle_to_xxtea.h"
#include "assets/protection/package_protection.h"
#include "assets/protection/random_bundle_path_and_name_x.h"
#include "assets/protection/xxtea.h"
#include "platform/base/process.h"
#include "platform/web/web_request.h"

namespace kelt::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::MatchesRegex;
using Naming = RandomBundlePathAndNameX;

class PackagingTest : public AssetsTest {
 protected:
  PackagingTest() {
    AssetConst::IOS_Assets_MaJiaBao = true;
    AssetConst::XXTeaKeyStr = "tenletters";
    AssetConst::CCBBKey = std::string(32, 'B');
    AssetConst::CCBpKey = std::string(32, 'P');
    AssetConst::CCBpIVKey = std::string(32, 'I');
    FillPackage();
  }

  void FillPackage() {
    files::RemoveAll(package);
    PackageText("gui/login", "login");
    PackageText("scenes/map1_data", "cuts");
  }
  static void SetSwitches(bool size, bool name, bool cipher) {
    AssetConst::IOS_Assets_ChangeSize = size;
    AssetConst::IOS_Assets_ChangeName = name;
    AssetConst::IOS_Assets_UseXXtea = cipher;
  }
  std::string Protect(const std::string& keySet = {}) {
    const std::string made = IOSBundleToXXTea::EncryptWithPath(package, keySet);
    XXTea::InitAESSMapFile();
    BundleCreater::SetMapFileDic();
    BundleCreater::SetXXTeaKeyBytes();
    return made;
  }
  /// It starts the client's side of things when its object is activated.
  static Ref<GameConfig> WaitingConfiguration() {
    const Ref<SceneObject> main = SceneObject::Create("Main");
    main->SetActive(false);
    return main->AddComponent<GameConfig>();
  }

  const std::string package = AssetConst::localStreamURI;
};

TEST_F(PackagingTest, EveryMixOfSwitchesReadsBackWithoutTheServer) {
  for (int mix = 0; mix < 8; ++mix) {
    SCOPED_TRACE(mix);
    FillPackage();
    SetSwitches(mix & 1, mix & 2, mix & 4);
    Protect();
    const std::string file = BundleCreater::GetStoredFilePath("gui/login");
    EXPECT_EQ(file == package + "gui/login.pakx", !(mix & 2));
    EXPECT_EQ(files::ReadBytes(file) == TextBundle("gui/login", "login"), !(mix & 5));

    EXPECT_EQ(Resourcer::GetText("Scenes", "Map1_data"), "cuts");
    Resourcer::GetAsset("GUI/Login", answers.callback());
    Step(2);
    EXPECT_THAT(std::exchange(answers, {}), ElementsAre("login ok"));
    assets.Clear();
  }
  EXPECT_TRUE(
      BundleCreater::GetBundleByWWW(*WebRequest::Get(BundleCreater::GetBundleFilePath("gui/login")), "gui/login"));
  EXPECT_THAT(server.requests(), IsEmpty());
  EXPECT_THAT(log.errors(), IsEmpty());
}

TEST_F(PackagingTest, AnOrdinaryBuildFindsFlattenedAndRandomPaths) {
  const Ref<GameConfig> config = WaitingConfiguration();
  config->isChangeBundlePathAndName = config->isRandomBundelFilePathAndName = true;
  ProtectPackage(Application::dataPath(), *config);
  EXPECT_THAT(files::ListFolders(package), IsEmpty());
  files::WriteWhole(package + "gui-plain.pakx", TextBundle("gui/plain", "plain"));
  config->owner().SetActive(true);

  EXPECT_TRUE(Resourcer::IsLocalAsset("GUI/Login"));
  EXPECT_EQ(Resourcer::GetText("GUI", "Login"), "login");
  for (const char* path : {"GUI/Plain", "GUI/Login"}) Resourcer::GetAsset(path, answers.callback());
  Step(2);
  EXPECT_THAT(answers, ElementsAre("login ok", "plain ok"));
}

TEST_F(PackagingTest, OnlyAReskinnedBuildRenamesClasses) {
  files::WriteWhole(AssetConst::localCacheURI + "ccn_data", R"({"OldLabel": "NewLabel"})");
  ChangeClassName::CreatMapFileToBundel();
  const Ref<GameConfig> config = WaitingConfiguration();
  config->isMaJiaBao = true;
  config->owner().SetActive(true);
  EXPECT_EQ(ChangeClassName::GetNameByClassNameMapDic("OldLabel"), "NewLabel");
  EXPECT_EQ(ChangeClassName::GetNameByClassNameMapDic("Camera"), "Camera");
  config->isMaJiaBao = false;
  EXPECT_EQ(ChangeClassName::GetNameByClassNameMapDic("OldLabel"), "OldLabel");
}

TEST_F(PackagingTest, MapsAreOnlyMixedWithTheKey) {
  SetSwitches(false, false, true);
  Protect();
  EXPECT_EQ(XXTea::DecryptXor(files::ReadBytes(package + "scenes/map1_data.pakx"), AsBytes("tenletters")),
            TextBundle("scenes/map1_data", "cuts"));
}

TEST_F(PackagingTest, DamagedFilesAndMissingKeysGiveNoBundle) {
  SetSwitches(true, false, true);
  Protect();
  const std::string file = package + "gui/login.pakx";
  const std::string whole(AsText(files::ReadBytes(file)));
  const size_t header = 4 + std::stoi(whole.substr(0, 4));
  EXPECT_THAT(whole.substr(0, header), MatchesRegex("[1-9][0-9]{3}[0-9A-Za-y]+"));

  for (const std::string& damaged :
       {std::string(), whole.substr(0, 3), whole.substr(0, 500), whole.substr(0, header),
        whole.substr(0, whole.size() - 1), whole.substr(0, whole.size() - 16), "-001" + whole.substr(4)}) {
    files::WriteWhole(file, damaged);
    EXPECT_FALSE(BundleCreater::GetBundleByPath("gui/login")) << damaged.size();
  }
  files::WriteWhole(file, whole);
  EXPECT_TRUE(BundleCreater::GetBundleByPath("gui/login"));

  AssetConst::XXTeaKeyStr.clear();
  BundleCreater::SetXXTeaKeyBytes();
  EXPECT_FALSE(BundleCreater::GetBundleByPath("gui/login"));
  EXPECT_TRUE(log.Contains("GameConfig.xxTeaKeyStr is empty"));
  EXPECT_FALSE(BundleCreater::GetBundleByPath("gui/other"));
  EXPECT_TRUE(log.Contains("can't read file " + package + "gui/other.pakx  in GetBundleByPath"));
}

TEST_F(PackagingTest, DownloadedBundlesAreCheckedInReskinnedBuildsToo) {
  MarkPending("gui/login", TextBundle("gui/login", "wanted"));
  // As once its download is recorded.
  VersionMgr::instance().UpdateNeedDownloadFiles("gui/login");
  files::WriteWhole(CachedFile("gui/login"), TextBundle("gui/login", "swapped"));
  EXPECT_FALSE(assets.GetAsset("gui/login"));
  EXPECT_THAT(CacheContents(), IsEmpty());
}

TEST_F(PackagingTest, AnEarlierKeySetRepeatsNamesAndHeaders) {
  SetSwitches(true, true, false);
  const std::string keySet = Protect();
  const std::string file = BundleCreater::GetStoredFilePath("gui/login");
  const Bytes stored = files::ReadBytes(file);
  EXPECT_THAT(file.substr(package.size()), MatchesRegex("[0-9A-Za-y]{6,11}\\.pakx"));

  FillPackage();
  EXPECT_EQ(Protect(keySet), keySet);
  EXPECT_EQ(files::ReadBytes(file), stored);
}

TEST_F(PackagingTest, ASecondRunReplacesTheIvMap) {
  SetSwitches(false, false, true);
  Protect();
  PackageText("gui/login", "second");
  Protect();
  EXPECT_EQ(TextOf(assets.GetAsset("gui/login")), "second");
  EXPECT_EQ(files::ReadBytes(package + "CCBBMapFiel"), files::ReadBytes(package + "CCBBMapFiel_MaJia"));
}

TEST_F(PackagingTest, AFailedRunLeavesTheSources) {
  SetSwitches(true, true, true);
  const auto expectFailure = [&] {
    EXPECT_THROW(Protect(), Error);
    EXPECT_THAT(files::ListFiles(Application::streamingAssetsPath(), files::Depth::Recursive),
                ElementsAre("and/gui/login.pakx", "and/scenes/map1_data.pakx"));
    EXPECT_EQ(files::ReadBytes(package + "gui/login.pakx"), TextBundle("gui/login", "login"));
    EXPECT_FALSE(log.Contains("EncryptEnd"));
  };
  const std::string key = std::exchange(AssetConst::CCBBKey, "short");
  expectFailure();
  AssetConst::CCBBKey = key;
  folder.Write("HXBaseConfig", "a file, where the maps need a folder");
  expectFailure();
}

TEST_F(PackagingTest, TheOlderFileFormLosesNothing) {
  const auto write = [&](const std::string& name, std::string_view key, std::string_view text) {
    folder.Write("old/" + name, XXTea::Encrypt(AsBytes(text), AsBytes(key)));
  };
  write("AAAAA-a.txt", "AAAAA", "first");
  write("BBBBB-a.txt", "BBBBB", "second");
  write("CCCCC-b.txt", "wrong", "third");
  write("c.txt", "c.txt", "fourth");
  const process::Result result = process::Run({KELT_PROGRAMS "/kelt-tool", {"decipher", folder / "old"}, {}});
  EXPECT_EQ(result.status, 1);
  EXPECT_THAT(result.errors, HasSubstr("left CCCCC-b.txt as it is"));
  EXPECT_THAT(files::ListFiles(folder / "old"), ElementsAre("CCCCC-b.txt", "a.txt", "a.txt_1", "c.txt_1"));
  EXPECT_EQ(folder.Read("old/a.txt") + folder.Read("old/a.txt_1") + folder.Read("old/c.txt_1"), "firstsecondfourth");
}

TEST_F(PackagingTest, RandomPathsLastFromBuildToBuild) {
  const auto build = [&](bool anew) {
    Naming::SetBundleDir(package);
    Naming::InitBeforeRandom();
    const std::string path = Naming::RandomPathAndFileName("gui/login.pakx", anew);
    EXPECT_EQ(Naming::RandomPathAndFileName("gui/login", anew), path);
    Naming::InitAfterRandom();
    return path;
  };
  const std::string first = build(false);
  EXPECT_THAT(first, MatchesRegex("[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12,13}/[0-9A-F]{32,33}"));
  PackageText("gui/login", "changed");
  EXPECT_EQ(build(false), first);
  const std::string second = build(true);
  EXPECT_NE(second, first);
  EXPECT_THROW(Naming::RandomPathAndFileName("gui/missing", false), Error);

  Naming::CreatMapFileToBundel("7");
  Naming::CreatMapFileToStreamFiles();
  EXPECT_EQ(files::ReadText(package + "rbmf_data_7"), files::ReadText(package + "rddbmfkjg"));
  Naming::GetRandomBudelMapFile(false);
  EXPECT_EQ(Naming::GetRandomPathByPath("gui/login"), second);
  EXPECT_EQ(Naming::GetPathByRandomPath(second), "gui/login");
  EXPECT_EQ(Naming::GetRandomPathByPath("gui/other"), "gui/other");
}

TEST_F(PackagingTest, NamingByWordsFailsWhenTheWordsRunOut) {
  Naming::InitBeforeRandom();
  EXPECT_THROW(Naming::RandomNameByArrayForWords(), Error);

  files::WriteWhole(AssetConst::RandomBundelPathAndNameStrFile, "first\r\nx\tO AK\noak\nlast");
  Naming::InitBeforeRandom();
  std::set<std::string> paths;
  const auto nameForEver = [&] {
    while (paths.insert(Naming::GetNewFileNameAndPathForWords("gui/login")).second) continue;
  };
  EXPECT_THROW(nameForEver(), Error);
  EXPECT_GE(paths.size(), 2u);
  for (const std::string& path : paths) EXPECT_THAT(path, MatchesRegex("Oak([_/]Oak)*"));
}

}  // namespace
}  // namespace kelt::test
