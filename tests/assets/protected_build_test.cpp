#include <gmock/gmock.h>

#include <map>

#include "platform/base/crypto.h"
#include "platform/base/files.h"
#include "platform/base/json.h"
#include "platform/base/process.h"
#include "platform/base/text.h"
#include "support/http_server.h"
#include "support/project.h"

namespace kelt::test {
namespace {

using ::testing::Each;
using ::testing::HasSubstr;
using ::testing::Not;
using Settings = std::vector<std::string>;

constexpr std::string_view kXorKey = "tenletters";
constexpr std::string_view kBundleKey = "0123456789ABCDEF0123456789ABCDEF";
constexpr std::string_view kMapKey = "FEDCBA9876543210FEDCBA9876543210";
constexpr std::string_view kMapIvKey = "00112233445566778899AABBCCDDEEFF";

constexpr std::string_view kFirstScene = R"({"objects": [
  {"name": "Main", "components": [{"type": "GameConfig"}, {"type": "Engine"}, {"type": "LogHelp"}, {"type": "Scene"}]},
  {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
  {"name": "UIRootMirv", "layer": "UI", "components": [{"type": "UiRoot"}], "children": [
    {"name": "Camera", "tag": "UICamera2D", "components": [{"type": "Camera"}]}]}]})";

constexpr std::string_view kPreMain = R"(
  function PreMain()
    require "Game"
    print("version " .. VersionMgr.instance:GetShowVersion())
    print("text " .. tostring(Resourcer.GetText("GUI", "Note.v2")))
    Resourcer.GetAsync("Roles", "Wolf", function(wolf)
      print("instance " .. (wolf and wolf.name or "nil"))
      Application.Quit(0)
    end)
  end)";

/// Builds with the real tool and runs the real client. The server answers the mode check, and has no files at all.
class ProtectedBuild : public ::testing::Test {
 protected:
  ProtectedBuild() {
    const Json settings = Json::Object({{"PlatformData.host", server.Url()},
                                        {"PlatformData.versionUrl", server.Url()},
                                        {"PlatformData.webUrl", server.Url()},
                                        {"GameConfig.isMaJiaBao", true},
                                        {"GameConfig.xxTeaKeyStr", kXorKey},
                                        {"AssetConst.CCBBKey", kBundleKey},
                                        {"AssetConst.CCBpKey", kMapKey},
                                        {"AssetConst.CCBpIVKey", kMapIvKey}});
    project
        .Write("project.json",
               Json::Object({{"version", "1.2.3"}, {"firstScene", "Start"}, {"settings", settings}}).Dump())
        .Write("Assets/Scenes/Start.scene", kFirstScene)
        .Write("Assets/LuaPre/Common/Global.lua", "function OnLevelWasLoaded() end function DisposeGame() end")
        .Write("Assets/LuaPre/PreMain.lua", kPreMain)
        .Write("Assets/Lua/Game.lua", "print('script ran')")
        .Write("Assets/Res/GUI/Note.v2.txt", "a plain note")
        .Write("Assets/Res/Roles/Wolf.template", "{}")
        .Write("Assets/Res/MAIN/UI_JustBgPanel.template", "{}")
        .Write("Assets/Res/Font/HWKT.template", "{}")
        .Write("Assets/Res/Font/YaHei.template", "{}")
        .Write("Assets/Res/Shader/Shader.bundle/Notes.txt", "");

    // The mode "Check", in which a re-skinned client reads everything from its package.
    const std::string mode = crypto::ToBase64(AsBytes(R"({"aaaaas":"aaaaa1"})"));
    server.Serve("/server/curTimeT", Json::Object({{"isbos", mode}}).Dump());
  }

  process::Result Build(const Settings& settings) const {
    std::vector<std::string> arguments = {"build", project.path(), out.path()};
    for (const std::string& setting : settings) arguments.insert(arguments.end(), {"--set", "GameConfig." + setting});
    return process::Run({KELT_PROGRAMS "/kelt-tool", arguments, {}});
  }

  process::Result Play() const {
    const TempDir data;
    return process::Run(
        {KELT_PROGRAMS "/kelt", {out / "app", "--data", data.path(), "--headless", "--size", "32x32"}, {}});
  }

  std::string Packaged(std::string_view name) const { return paths::Join(out / "app/StreamingAssets/and", name); }

  /// With another program's AES.
  std::string Decipher(std::string_view stored, std::string_view key, std::string_view iv) const {
    const TempDir scratch;
    const process::Result result = process::Run({"openssl",
                                                 {"enc", "-d", "-aes-256-cbc", "-K", crypto::ToHex(AsBytes(key)), "-iv",
                                                  crypto::ToHex(AsBytes(iv)), "-in", scratch.Write("stored", stored)},
                                                 {}});
    EXPECT_EQ(result.status, 0) << result.errors;
    std::string plain = result.output;
    for (size_t i = 0; i < plain.size(); ++i) plain[i] ^= kXorKey[i % kXorKey.size()];
    return plain;
  }

  std::string Read(std::string_view name) const { return std::string(AsText(files::ReadBytes(Packaged(name)))); }

  HttpServer server;
  TestProject project;
  TempDir out;
};

TEST_F(ProtectedBuild, BootsFromItsOwnFiles) {
  const Settings cases[] = {
      {"isChangeBundlePathAndName=true", "isRandomBundelFilePathAndName=true"},
      {"isChangeBundlePathAndName=true", "useChangeName=false"},
      {"useXXtea=false"},
  };
  for (const Settings& settings : cases) {
    SCOPED_TRACE(text::Join(settings, " "));
    const process::Result built = Build(settings);
    ASSERT_EQ(built.status, 0) << built.errors;
    EXPECT_THAT(files::ListFiles(Packaged(""), files::Depth::Recursive), Each(Not(HasSubstr("roles/wolf"))));

    const process::Result played = Play();
    ASSERT_EQ(played.output, "script ran\nversion 1.2.3\ntext a plain note\ninstance Wolf\n") << played.errors;
    for (const ServedRequest& request : server.requests()) EXPECT_THAT(request.path, Not(HasSubstr("/and/")));
  }
}

TEST_F(ProtectedBuild, AStoredFileDeciphersAsDocumentedAndATruncatedOneGivesNothing) {
  ASSERT_EQ(Build({"isRandomBundelFilePathAndName=true"}).status, 0);
  const Json ivs = Json::Parse(Decipher(Read("CCBBMapFiel_MaJia"), kMapKey, kMapIvKey.substr(0, 16)));
  const std::string names = Decipher(Read("XfiSleFFFWSMapping"), kBundleKey, ivs["XfiSleFFFWSMapping"].AsString());
  const std::string randomPath = Json::Parse(Read("rddbmfkjg"))["roles/wolf"].AsString();
  const std::string name = text::Split(text::Split(names, randomPath + ":").at(1), ',').front();

  const std::string stored = Read(name);
  std::string bundle =
      Decipher(stored.substr(4 + std::stoi(stored.substr(0, 4))), kBundleKey, ivs["roles/wolf"].AsString());
  EXPECT_THAT(bundle, Not(HasSubstr("PAK-")));
  const Json markers = Json::Parse(Read("ddddRadranfff"));
  for (const Json& record : markers["roles/wolf"].AsArray()) {
    const std::vector<std::string> fields = text::Split(record.AsString(), "_B_");
    bundle.replace(std::stoul(fields[0]), fields[2].size(), fields[2]);
  }
  EXPECT_EQ(bundle, out.Read("server/and/assets/roles/wolf.pakx"));

  files::WriteWhole(Packaged(name), stored.substr(0, stored.size() - 16));
  const process::Result played = Play();
  EXPECT_THAT(played.output, HasSubstr("instance nil")) << played.errors;
}

TEST_F(ProtectedBuild, ARebuildGivesTheSameFilesAndAMissingKeyFailsIt) {
  const auto digests = [&] {
    std::map<std::string, std::string> byName;
    for (const std::string& name : files::ListFiles(Packaged(""))) byName[name] = crypto::Md5HexOfFile(Packaged(name));
    return byName;
  };
  ASSERT_EQ(Build({"isRandomBundelFilePathAndName=true"}).status, 0);
  const auto first = digests();
  ASSERT_EQ(Build({"isRandomBundelFilePathAndName=true"}).status, 0);
  EXPECT_EQ(digests(), first);

  const process::Result failed = Build({"xxTeaKeyStr="});
  EXPECT_EQ(failed.status, 1);
  EXPECT_THAT(failed.errors, HasSubstr("GameConfig.xxTeaKeyStr is empty"));
  EXPECT_EQ(digests(), first);
}

}  // namespace
}  // namespace kelt::test
