#include <gmock/gmock.h>

#include <algorithm>

#include "assets/asset_const.h"
#include "platform/base/files.h"
#include "platform/base/text.h"
#include "platform/reflect/registry.h"
#include "platform/world/component.h"
#include "support/world_test.h"
#include "tools/generators/creat_hx_map_file.h"

namespace kelt::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::MatchesRegex;
using Tool = CreatHXMapFile;

struct AssetsMover : Component {
  int speed = 0;
  int target = 0;
  int offset = 0;
};

struct Ledger {
  int speed = 0;
};

/// The application's data folder stands for a project's Assets.
class Generators : public WorldTest {
 protected:
  Generators() {
    AssetConst::InitPaths();
    UseWords("ash\nbay\ncod\ndew\nelm\nfir\ngum\nhay\n");
    reflect::Registry& types = reflect::Registry::instance();
    types.Class<AssetsMover, Component>("Game.Roles.AssetsMover")
        .Stored("speed", &AssetsMover::speed)
        .Stored("target", &AssetsMover::target)
        .Property("offset", &AssetsMover::offset)
        .Method("Update", [] {})
        .Method("Step", [] {})
        .Method("ResetTarget", [] {});
    types.Class<Ledger>("Ledger").Constructor<>().Field("speed", &Ledger::speed);
    folder.Write("app/Scripts/Roles/AssetsMover.cs", "using System;\nnamespace Game.Roles\n{\n}");
    folder.Write("app/Scripts/Ledger.cs", "public class Ledger { public int speed; }");
    folder.Write("app/Scripts/Stranger.cs", "public class Stranger {}");
  }

  void UseWords(std::string_view words) {
    folder.Write("app/Editor/ChangeClassTool/wordList.txt", words);
    AssetConst::wordList.clear();
  }

  static std::string Config(const std::string& name) { return "HXBaseConfig/and/" + name; }

  Json Plan(const Tool::Texts& paths = {"Assets/Scripts"}) {
    EXPECT_TRUE(Tool::ReadFileCreateHXMapFile("", paths));
    EXPECT_EQ(folder.Read(Config("CSHXMapFile.txt")), folder.Read(Config("CSHXMapFile.json")));
    return Json::Parse(folder.Read(Config("CSHXMapFile.txt")));
  }
};

TEST_F(Generators, ThePlanListsDescribedMembersButNotThoseThatAreKept) {
  folder.Write(Config("CSHXMapFileNotChangeCfg.json"), R"({"Game.Roles.AssetsMover": {"Variable": ["target"]}})");
  const Json plan = Plan({"Assets\\Scripts//Roles/AssetsMover.cs", "Assets/Scripts"});

  const std::string mover = Tool::GetHXClassName("AssetsMover");
  const std::string ledger = Tool::GetHXClassName("Ledger");
  const std::string offset = Tool::GetHXName("AssetsMover", "offset");
  const std::string reset = Tool::GetHXName("AssetsMover", "ResetTarget");
  EXPECT_EQ(plan, Json::Parse(fmt::format(R"({{
      "Game.Roles.AssetsMover|U_U|U_U|Game.Roles.{0}": {{
        "Property": ["offset|U_U|U_U|{2}"], "Method": ["ResetTarget|U_U|U_U|{3}"], "Variable": ["speed|U_U|U_U|{4}"],
        "Path": ["/Scripts/Roles/AssetsMover.cs", "AssetsMover|{0}"]}},
      "Ledger|U_U|U_U|{1}": {{
        "Property": [], "Method": [], "Variable": ["speed|U_U|U_U|{4}"],
        "Path": ["/Scripts/Ledger.cs", "Ledger|{1}"]}}}})",
                                          mover, ledger, offset, reset, Tool::GetHXName("Ledger", "speed"))));
  EXPECT_THAT(ledger, MatchesRegex("([A-H][a-z]{2}){2,4}"));
  EXPECT_THAT(offset, MatchesRegex("Set([A-H][a-z]{2}){2,4}"));
  EXPECT_THAT(reset, MatchesRegex("SetGet([A-H][a-z]{2}){2,4}"));
  EXPECT_THAT(log.texts(LogKind::Warning), ElementsAre(::testing::StartsWith("target|U_U|U_U|Get")));
  EXPECT_THAT(log.errors(), IsEmpty());
}

TEST_F(Generators, ASecondRunGivesTheSamePlan) {
  const Json first = Plan();
  UseWords("one\ntwo\nsix\nten\n");
  EXPECT_EQ(Plan(), first);
  // A file that is planned already is not even read.
  files::RemoveAll(folder / "app/Scripts");
  EXPECT_EQ(Plan({"Assets/Scripts/Ledger.cs", "Assets/Scripts/Roles/AssetsMover.cs"}), first);
}

TEST_F(Generators, LookupsTranslateBothWays) {
  EXPECT_EQ(Tool::GetHXClassName("Game.Mover"), "Game.Mover");
  folder.Write(Config("CSHXMapFile.txt"), R"({
      "A.B.Mover|U_U|U_U|A.B.RedFox": {"Property": ["size|U_U|U_U|OldOak"], "Method": ["Run|U_U|U_U|BigSky"],
                                       "Variable": [], "Path": ["/Mover.cs", "Mover|RedFox"]},
      "MoverView|U_U|U_U|WetHen": {"Property": [], "Method": [], "Variable": [],
                                   "Path": ["/MoverView.cs", "MoverView|WetHen"]}})");
  EXPECT_EQ(Tool::GetHXClassName("A.B.Mover"), "RedFox");
  EXPECT_EQ(Tool::GetBeforeClassHXName("RedFox"), "Mover");
  for (const char* className : {"Mover", "A.B.RedFox"}) {
    EXPECT_TRUE(Tool::CheckIsHXClass(className));
    EXPECT_EQ(Tool::GetHXName(className, "Run"), "BigSky");
    EXPECT_EQ(Tool::GetBeforeHXName(className, "OldOak"), "size");
    EXPECT_EQ(Tool::GetHXName(className, "BigSky"), "BigSky");
  }
  EXPECT_FALSE(Tool::CheckIsHXClass("Run"));
  EXPECT_EQ(Tool::GetHXName("MoverView", "Run"), "Run");
  EXPECT_EQ(Tool::GetHXContent("Mover"), "WetHen");
  EXPECT_EQ(Tool::GetHXContent("B.Mover"), "A.B.RedFox");
  EXPECT_EQ(Tool::GetHXContent("Nobody"), "Nobody");
  EXPECT_THAT(Tool::GetChangeCl(),
              ElementsAre(::testing::Pair("A.B.Mover", "A.B.RedFox"), ::testing::Pair("MoverView", "WetHen")));
}

TEST_F(Generators, NoTwoNamesGetTheSamePlanEvenWhenTheWordsRunOut) {
  // One word gives three names, and here are five that ask for "Get" in front.
  UseWords("ash\nunused\n");
  struct Crowd {};
  auto crowd = reflect::Registry::instance().Class<Crowd>("Crowd");
  const std::vector<std::string> members = {"getA", "getB", "getC", "getD", "getE"};
  for (const std::string& member : members) crowd.Method(member, [] {});
  folder.Write("app/Crowd.cs", "");
  Plan({"Assets/Crowd.cs"});

  for (const std::string& member : members) {
    EXPECT_THAT(Tool::GetHXName("Crowd", member), ::testing::StartsWith("GetAshAsh"));
    EXPECT_EQ(Tool::GetBeforeHXName("Crowd", Tool::GetHXName("Crowd", member)), member);
  }
  EXPECT_TRUE(log.Contains(LogKind::Error, "有重复单词getE"));
}

TEST_F(Generators, ADamagedMapIsReportedAndNotReplaced) {
  for (const char* damaged : {"{", "[]", R"({"A|U_U|U_U|B": {"Path": ["/A.cs", "A"]}})"}) {
    folder.Write(Config("CSHXMapFile.txt"), damaged);
    EXPECT_THAT([] { Tool::ReadFileCreateHXMapFile("", {"Assets"}); },
                ::testing::ThrowsMessage<Error>(::testing::HasSubstr("CSHXMapFile.txt")));
    EXPECT_EQ(folder.Read(Config("CSHXMapFile.txt")), damaged);
  }
}

TEST_F(Generators, AttributesGoAboveTheDeclarationsOfAComponentsFields) {
  static constexpr char kSource[] = R"(using Game.speed;
namespace Game.Roles {{
  // The speed is towards the target;
  {0}public class AssetsMover : Component {{
    string label = "int speed;", speedLimit = Limits.speed;
    void Run(int speed) {{ int target = 0; }}
    /* int target; */
    {1}public int speed = 3;
    {2}Dictionary<int, int>
      other, target;
  }}
}})";
  const auto source = [&](const auto&... added) {
    return text::ReplaceAll("\xEF\xBB\xBF" + fmt::format(fmt::runtime(kSource), added...), "\n", "\r\n");
  };
  folder.Write("app/Scripts/Roles/AssetsMover.cs", source("", "", ""));
  Plan();
  for (int run = 0; run < 2; ++run) {
    EXPECT_TRUE(Tool::AddFlagToMonoPubluicVal());
    EXPECT_EQ(folder.Read("app/Scripts/Roles/AssetsMover.cs"),
              source("using Kelt.Reflect;\n  ", "[FormerName(\"speed\")]\n    ", "[FormerName(\"target\")]\n    "));
  }
  EXPECT_EQ(folder.Read("app/Scripts/Ledger.cs"), "public class Ledger { public int speed; }");
}

TEST_F(Generators, AHeaderIsPlannedAndItsFormerNamesGoIntoTheDescription) {
  static constexpr char kDescription[] = R"(
  types.Class<Ledger>("Ledger").Field("speed", &Ledger::speed);
  types.Class<AssetsMover, Component>("Game.Roles.AssetsMover")
      // .Stored("speed", &AssetsMover::old)
      .Stored("speed", [](const AssetsMover& mover) {{ return mover.Get("target"); }}, &AssetsMover::SetSpeed){}
      .Stored("target", &AssetsMover::target)
      .FormerName("goal");)";
  Tool::m_filePix = ".h";
  folder.Write("app/Scripts/assets_mover.h", "namespace game { class AssetsMover : public Component {}; }");
  folder.Write("app/Scripts/role_types.cpp", fmt::format(kDescription, ""));
  EXPECT_EQ(Plan().size(), 1u);
  for (int run = 0; run < 2; ++run) {
    EXPECT_TRUE(Tool::AddFlagToMonoPubluicVal());
    EXPECT_EQ(folder.Read("app/Scripts/role_types.cpp"), fmt::format(kDescription, "\n      .FormerName(\"speed\")"));
  }

  files::Remove(folder / "app/Scripts/role_types.cpp");
  EXPECT_FALSE(Tool::AddFlagToMonoPubluicVal());
  EXPECT_TRUE(log.Contains("describes AssetsMover"));
}

TEST_F(Generators, TheSubstitutionMapShufflesEveryLetterAndDigit) {
  Tool::htpHXMap = {"stale"};
  ASSERT_TRUE(Tool::CreateReplaceStrMap());
  EXPECT_THAT(Tool::htpHXMap, IsEmpty());

  const Json pairs = Json::Parse(folder.Read(Config("htpHXMap.txt")));
  ASSERT_EQ(pairs.size(), 63u);
  EXPECT_EQ(pairs.At(62), Json("-||=_=||&&"));
  std::string left, right;
  for (size_t i = 0; i < 62; ++i) {
    const std::vector<std::string> sides = text::Split(pairs.At(i).AsString(), "||=_=||");
    left += sides.at(0);
    right += sides.at(1);
  }
  EXPECT_EQ(left, "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
  EXPECT_NE(right, left);
  EXPECT_TRUE(std::ranges::is_permutation(left, right));
}

TEST_F(Generators, AResourceIsDeletedOnlyOnceItIsInTheCache) {
  folder.Write("app/Resources/preloadAssets.txt", "list");
  folder.Write("app/Resources/htpHXMap.txt", "map");
  files::CreateFolder(AssetConst::localCacheURI + "preloadAssets.txt/in the way");
  files::WriteWhole(AssetConst::localCacheURI + "htpHXMap.txt", "older");

  EXPECT_FALSE(Tool::MoveResourcesToChacheFiles());
  EXPECT_THAT(files::ListFiles(folder / "app/Resources"), ElementsAre("preloadAssets.txt"));
  EXPECT_EQ(files::ReadText(AssetConst::localCacheURI + "htpHXMap.txt"), "map");
}

}  // namespace
}  // namespace kelt::test
