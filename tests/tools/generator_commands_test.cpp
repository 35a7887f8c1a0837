#include <gmock/gmock.h>

#include <set>

#include "platform/base/files.h"
#include "platform/base/json.h"
#include "platform/base/process.h"
#include "platform/base/text.h"
#include "support/http_server.h"
#include "support/project.h"

namespace kelt::test {
namespace {

using ::testing::HasSubstr;
using Arguments = std::vector<std::string>;

class GeneratorCommands : public ::testing::Test {
 protected:
  static process::Result Tool(Arguments arguments) { return process::Run({KELT_PROGRAMS "/kelt-tool", arguments}); }
  std::string Read(std::string_view name) const { return files::ReadText(paths::Join(project.path(), name)); }

  /// A server's own reading of the map: `from` is the side of each pair to look for.
  static std::string Substitute(const Json& map, std::string_view text, int from) {
    std::string result;
    while (!text.empty()) {
      std::vector<std::string> pair(2, std::string(1, text[0]));
      for (const Json& entry : map.AsArray()) {
        const std::vector<std::string> sides = text::Split(entry.AsString(), "||=_=||");
        if (text.starts_with(sides[from])) pair = sides;
      }
      result += pair[1 - from];
      text.remove_prefix(pair[from].size());
    }
    return result;
  }

  void ExpectModeCheckToWork(Json settings) {
    HttpServer server;
    settings.Set("GameConfig.checkXXKey", "kx");
    settings.Set("PlatformData.host", server.Url());
    settings.Set("PlatformData.webUrl", server.Url());
    project.Write("project.json",
                  Json::Object({{"version", "1.0.0"}, {"firstScene", "Start"}, {"settings", settings}}).Dump());
    project.Write("Assets/Scenes/Start.scene", R"({"objects": [
        {"name": "Driver", "components": [{"type": "Engine"}, {"type": "GameConfig"}, {"type": "LogHelp"}]}]})");
    project.Write("Assets/LuaPre/Common/Global.lua", "");
    project.Write("Assets/LuaPre/PreMain.lua",
                  "function PreMain() print(GameConfig.serverGivedHost) Application.Quit(0) end");
    ASSERT_EQ(Tool({"substitution-map", project.path()}).errors, "");
    ASSERT_EQ(Tool({"build", project.path(), out.path()}).errors, "");

    const Json map = Json::Parse(Read("HXBaseConfig/and/htpHXMap.txt"));
    const std::string host = server.Url("/told-host/");
    const Json reply = Json::Object({{"abcdestatus", "abcde0"}, {"abcdehost_url", "abcde" + host + "abcde"}});
    server.ServeFolder(out / "server");
    server.Serve("/server/curTimeT", Json::Object({{"kx", Substitute(map, reply.Dump(), 0)}}).Dump());

    const process::Result played =
        process::Run({KELT_PROGRAMS "/kelt", {out / "app", "--headless", "--data", out / "data"}});
    EXPECT_EQ(played.output, host + "\n") << played.errors;
    const std::string request = server.requests("/server/curTimeT").at(0).field("kx");
    EXPECT_THAT(request, ::testing::Not(HasSubstr("ssub_channelId")));
    EXPECT_THAT(Substitute(map, request, 1), HasSubstr("ssub_channelId"));
  }

  TestProject project;
  TempDir out;
};

TEST_F(GeneratorCommands, AGeneratedMapCarriesTheModeCheckToTheServerAndBack) { ExpectModeCheckToWork(Json::Object()); }

TEST_F(GeneratorCommands, GeneratedKeysProtectAPackageAndItsMap) {
  const process::Result keys = Tool({"keys"});
  EXPECT_EQ(keys.errors, "");
  Json settings = Json::Parse(keys.output);
  std::set<std::string> distinct;
  for (const auto& [name, key] : settings.AsObject()) distinct.insert(key.AsString());
  EXPECT_THAT(distinct,
              ::testing::AllOf(::testing::SizeIs(3), ::testing::Each(::testing::MatchesRegex("[A-Z0-9]{32}"))));
  EXPECT_NE(Tool({"keys"}).output, keys.output);

  settings.Set("GameConfig.isMaJiaBao", true);
  settings.Set("GameConfig.xxTeaKeyStr", "a text to XOR with");
  ExpectModeCheckToWork(settings);
  EXPECT_THAT(out.Read("app/StreamingAssets/and/htpHXMap_Majia"), ::testing::Not(HasSubstr("||=_=||")));
}

TEST_F(GeneratorCommands, TheSourceToolsWorkOnAProjectFolder) {
  project.Write("Assets/Editor/ChangeClassTool/wordList.txt", "ash\nbay\ncod\ndew\nelm\nfir\n");
  project.Write("Assets/Code/show_fps.h", "class ShowFPS : public Component {};");
  project.Write("Assets/Code/show_fps.cpp",
                R"(types.Class<ShowFPS, Component>("ShowFPS").Stored("updateInterval", p);)");
  const Arguments plan = {"rename-map", project.path(), "Assets/Code", "--extension", ".h"};
  ASSERT_EQ(Tool(plan).errors, "");
  const std::string first = Read("HXBaseConfig/and/CSHXMapFile.json");
  EXPECT_THAT(first, HasSubstr("getAvgFps|U_U|U_U|Get"));
  EXPECT_EQ(Tool({"rename-map", project.path(), "Assets/Coed"}).errors, "kelt-tool: the project has no Assets/Coed\n");
  EXPECT_EQ(Tool(plan).status, 0);
  EXPECT_EQ(Read("HXBaseConfig/and/CSHXMapFile.json"), first);

  EXPECT_EQ(Tool({"former-names", project.path()}).status, 0);
  EXPECT_THAT(Read("Assets/Code/show_fps.cpp"), HasSubstr(R"(.FormerName("updateInterval");)"));

  project.Write("Assets/Resources/preloadAssets.txt", "list");
  EXPECT_EQ(Tool({"move-resources", project.path(), out.path()}).status, 0);
  EXPECT_EQ(out.Read("assets_36f1/preloadAssets.txt"), "list");
}

}  // namespace
}  // namespace kelt::test
