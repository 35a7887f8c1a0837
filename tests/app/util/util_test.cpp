#include "app/util/util.h"

#include "app/app_test.h"
#include "app/lua/lua_panel.h"
#include "app/util/safe_parse.h"
#include "assets/asset_const.h"
#include "assets/protection/xxtea.h"
#include "platform/base/crypto.h"
#include "platform/base/device.h"
#include "platform/base/files.h"

namespace kelt::test {
namespace {

using UtilTest = GameTest;

TEST_F(UtilTest, ConvertsAndEncodesAsScriptsAndServersExpect) {
  const std::pair<const char*, const char*> cases[] = {
      {"Util.Int(2.5), Util.Int(3.5), Util.Int(' -7 '), Util.Int(nil)", "2 4 -7 0"},
      {"Util.Long('ff'), Util.Long(10)", "255 16"},
      {"('%.3f %.3f'):format(Util.Float(0.125), Util.Float(2.675))", "0.120 2.670"},
      {"Util.Uid('a_b_c'), Util.Uid('abc'), #Util.Uid('abc_')", "c abc 0"},
      {"Util.IsNumber(''), Util.IsNumeric(''), Util.IsNumeric(nil), Util.IsNumber('１'), Util.IsNumeric('１')",
       "true false false false true"},
      {"Util.UnicodeEncode('a b😀')", R"(a\u0020b\ud83d\ude00)"},
      {R"(Util.UnicodeDecode([[\uZZZZ\U0041\ud83d\ude00\u 41 \u0x41\u12]]))", R"(\uZZZZA😀A\u0x41\u12)"},
      {"EncryptUtil.md5('abc')", "900150983cd24fb0d6963f7d28e17f72"},
      {"Util.Md5Sum('é') == Util.md5('?'):upper()", "true"},
      {"Util.EncodeHtpStr('龙'), Util.DencodeHtpStr('6b6Z')", "6b6Z 龙"},
      {"Util.LuaPath('UI.Bag.LUA'):match('/Resources.*')", "/Resources/UI/Bag.lua"},
      {"#Util.GetTable(), Util.GetTable()[100]", "100 101"},
  };
  for (const auto& [expression, expected] : cases) EXPECT_EQ(Show(expression), expected) << expression;
  for (const char* source : {"Util.Int('x')", "Util.Int(2^40)", "Util.Long('xyz')", "Util.Decode('*')"}) {
    EXPECT_NE(ErrorOf(source), "") << source;
  }
  EXPECT_THAT(ErrorOf("Util.md5file('/nowhere')"), ::testing::HasSubstr("md5file() fail, error:"));
}

TEST_F(UtilTest, PrefixedSettingsLiveApartFromRawOnes) {
  Run("Util.SetFloat('a', 1.5) Util.SetInt('a', 2) Util.SetStringByBase64('b', 'abc')");
  EXPECT_EQ(Show("LocalPrefs.HasKey('a'), LocalPrefs.GetInt('KELT__a'), Util.GetFloat('a'), Util.GetInt('none', 7)"),
            "false 2 0.0 7");
  EXPECT_EQ(Show("Util.GetString('b'), Util.GetStringByBase64('b'), #Util.GetStringByBase64('none')"),
            "WVdKag== abc 0");
}

TEST_F(UtilTest, SearchesAndAddressesPreferWhatTheRulesSay) {
  const std::string file = folder.Write("one/a.lua", "");
  Util::AddLuaPath(folder / "one");
  Util::AddLuaPath(folder / "two/");
  EXPECT_EQ(Util::SearchLuaPath("a.lua"), file);
  EXPECT_EQ(Util::SearchLuaPath("b.lua"), folder / "two/b.lua");

  using Kind = NetworkInterface::Kind;
  Device::SetNetworkInterfaces({{"eth0", Kind::Ethernet, true, "", {"10.0.0.1"}},
                                {"wlan0", Kind::Wireless, true, "", {"10.0.0.2", "10.0.0.3"}},
                                {"eth1", Kind::Ethernet, false, "", {"10.0.0.4"}},
                                {"lo", Kind::Loopback, true, "", {"127.0.0.1"}}});
  EXPECT_EQ(Util::GetLocalIP(), "10.0.0.2");

  float number;
  EXPECT_TRUE(SafeParse::ParseToFloat(" 1,234.5e1 ", 0, number));
  EXPECT_EQ(number, 12345);
  Language language;
  EXPECT_TRUE(SafeParse::ParseToEnum("kr", true, Language::CN, language));
  EXPECT_EQ(language, Language::KR);
  EXPECT_FALSE(SafeParse::ParseToEnum("kr", false, Language::CN, language));
  EXPECT_EQ(language, Language::CN);
}

TEST_F(UtilTest, ClearingTheCacheOfAnAssetPackEditionRemovesItsPacks) {
  EXPECT_EQ(Util::GetLineNum(), 0);
  edition().appSpliteCompressMode = "aab";
  Util::ClearCache();
  EXPECT_EQ(log.Count("removePackBySplitNum() split_num:"), 2);
  EXPECT_EQ(Util::GetInt("key_line_num"), 1);
  EXPECT_NE(Util::GetLineNum(), 0);
}

TEST_F(UtilTest, AddingAComponentReplacesThoseOfItsType) {
  const Ref<SceneObject> child = SceneObject::Create("Child");
  child->transform().SetParent(&main->transform());
  const Ref<LuaPanel> old = Util::Add<LuaPanel>(child), fresh = Util::Add<LuaPanel>(child);
  Step();
  EXPECT_FALSE(old);
  EXPECT_EQ(Util::Get<LuaPanel>(main, "Child"), fresh);
  EXPECT_FALSE(Util::Get<LuaPanel>(main, "None"));
}

class PackagedTextTest : public AppTest {
 protected:
  void SetUp() override {
    AssetConst::IOS_Assets_UseXXtea = AssetConst::IOS_Assets_MaJiaBao = true;
    AssetConst::XXTeaKeyStr = "xorkey";
    AssetConst::CCBBKey = "0123456789ABCDEF0123456789ABCDEF";
  }

  static std::string Packaged(const std::string& name) { return AssetConst::localStreamURI + name; }
};

TEST_F(PackagedTextTest, ReadsAFileThatAnotherToolEncipheredUnderItsStoredName) {
  // The text XORed with the key, through `openssl enc -aes-256-cbc`.
  files::WriteWhole(Packaged("vvggfsd"), crypto::FromHex("c8fd5093938391269ad230c231b2253e"));
  XXTea::aessMapDic["vvggfsd"] = "IVIVIVIVIVIVIVIV";
  EXPECT_EQ(Util::ReadResourcesText("version"), "1.2.3;4;龙");
  EXPECT_EQ(Util::ReadTextByPath(Packaged("version.txt"), false, true), "1.2.3;4;龙");
  EXPECT_EQ(Util::ReadTextByPath(Packaged("version.txt"), false, false), "");

  files::WriteWhole(Packaged("plain"), "no IV");
  EXPECT_EQ(Util::ReadTextByPath(Packaged("plain")), "no IV");
}

TEST_F(PackagedTextTest, ASecondEncipheredWriteReplacesTheFirstWhileBytesAppend) {
  Util::WriteTextByPath(Packaged("preConfig"), "first", true);
  Util::WriteTextByPath(Packaged("preConfig"), "second", true);
  EXPECT_EQ(files::Size(Packaged("pFFXzT")), 16);
  EXPECT_EQ(Util::ReadResourcesText("preConfig"), "second");

  for (const char* run : {"ab", "cd"}) Util::WriteBytestByPath(folder / "version/version.txt", AsBytes(run), true);
  EXPECT_EQ(folder.Read("version/vvggfsd.txt"), "abcd") << "only the file is renamed, not its folder";
}

}  // namespace
}  // namespace kelt::test
