/*
 * Checks the two-way text substitution that CreatHXMapFile does with the pairs it reads from
 * htpHXMap in a temporary package folder.
 */
#include <gtest/gtest.h>

#include "assets/asset_const.h"
#include "support/temp_dir.h"
#include "tools/generators/creat_hx_map_file.h"

namespace kelt::test {
namespace {

class SubstitutionCodec : public ::testing::Test {
 protected:
  SubstitutionCodec() { AssetConst::localStreamURI = package.path() + "/"; }

  TempDir package;
};

TEST_F(SubstitutionCodec, ReplacesTextsThenCharactersAndSkipsBadEntries) {
  package.Write("htpHXMap", R"(["a||=_=||b", "b||=_=||中", "中||=_=||a", "-||=_=||&&",
                                "c", "||=_=||cc", "c||=_=||", "a||=_=||z", 7])");
  // Replacements do not chain: a becomes b and stays b, although b itself maps to 中. Of the two
  // entries for a, the first wins.
  EXPECT_EQ(CreatHXMapFile::GetReplaceStr("a-b中c"), "b&&中ac");
  // The two-character && goes back to - as a unit, while cc stays, because its entry has an empty
  // left side.
  EXPECT_EQ(CreatHXMapFile::GetDecReplaceStr("b&&中acc"), "a-b中cc");
  EXPECT_EQ(CreatHXMapFile::GetReplaceStr(""), "");
}

TEST_F(SubstitutionCodec, PassesTextUnchangedUntilThereIsAMap) {
  EXPECT_EQ(CreatHXMapFile::GetReplaceStr("a"), "a");
  package.Write("htpHXMap", R"({"a": "b"})");
  EXPECT_EQ(CreatHXMapFile::GetReplaceStr("a"), "a");
  package.Write("htpHXMap", R"(["a||=_=||b"])");
  EXPECT_EQ(CreatHXMapFile::GetReplaceStr("a"), "b");
  package.Write("htpHXMap", R"(["a||=_=||c"])");
  // A list once read is kept, so rewriting the file has no effect here.
  EXPECT_EQ(CreatHXMapFile::GetReplaceStr("a"), "b");
}

}  // namespace
}  // namespace kelt::test
