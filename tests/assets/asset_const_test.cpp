#include "assets/assets_fixture.h"
#include "platform/base/error.h"

namespace kelt::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::MatchesRegex;
using ::testing::Pair;

TEST(AssetConst, KindComesFromTheFirstFolder) {
  for (const AssetType type : AssetConst::GetAllType()) {
    EXPECT_EQ(AssetConst::GetAssetType(AssetConst::GetAssetDir(type) + "gui/a"), type);
  }
  EXPECT_EQ(AssetConst::GetAllType().size(), 20u);
  EXPECT_EQ(AssetConst::GetAssetType("luapre/luapre"), AssetType::luaPre);
  EXPECT_EQ(AssetConst::GetAssetType("xgui/a"), AssetType::def);
  EXPECT_THROW(AssetConst::GetAssetDir(AssetType::def), Error);
}

TEST(AssetConst, ListCodecsReadVersionTextsAndRefuseShortOnes) {
  EXPECT_EQ(AssetConst::SetComFileList({"a", "b"}), ";a,b;");
  EXPECT_THAT(AssetConst::GetComFileList("1.0.0;a,b;"), ElementsAre("a", "b"));
  EXPECT_THAT(AssetConst::GetComFileList("x"), IsEmpty());
  EXPECT_EQ(AssetConst::GetCurrentAppNumer("3;7;x,y"), "3");
  EXPECT_EQ(AssetConst::GetCurrentNumber("3;7;x,y"), "7");
  EXPECT_THAT(AssetConst::GetUpdate("3;7;x,y"), ElementsAre("x", "y"));

  EXPECT_THROW(AssetConst::GetComFileList("<html>"), Error);
  EXPECT_THROW(AssetConst::GetCurrentNumber("3"), Error);
  EXPECT_THROW(AssetConst::GetUpdate("3;7"), Error);
}

TEST(AssetConst, PairsKeepTheirOrderAndSkipBadEntries) {
  const LogCapture log;
  const AssetConst::TextMap map = AssetConst::VerToDic("b:2,broken,a:1,b:3");
  EXPECT_THAT(map, ElementsAre(Pair("b", "2"), Pair("a", "1")));
  EXPECT_EQ(AssetConst::DicToVer(map), "b:2,a:1");
  EXPECT_TRUE(log.Contains("AssetConst.VerToDic() repeat path error key: b,value:3"));
}

TEST(AssetConst, RandomNamesNeverUseTheLastWordAndStopWhenLong) {
  const TempDir folder;
  AssetConst::wordListTxt = folder.Write("one.txt", "only\n");
  EXPECT_THROW(AssetConst::GetOneWord(true), Error);

  AssetConst::wordList.clear();
  AssetConst::wordListTxt = folder.Write("words.txt", "ELEPHANT\nlast\n");
  EXPECT_THAT(AssetConst::GetRandomWordName(-1), MatchesRegex("(Elephant){2,4}"));
  EXPECT_EQ(AssetConst::GetVarName(1), "elephantElephant");
  EXPECT_EQ(AssetConst::GetClassName(9).size(), 32u);
}

}  // namespace
}  // namespace kelt::test
