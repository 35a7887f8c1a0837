#include <gmock/gmock.h>

#include "platform/base/crypto.h"
#include "platform/base/files.h"
#include "platform/base/json.h"
#include "platform/base/process.h"
#include "support/http_server.h"
#include "support/project.h"

namespace kelt::test {
namespace {

using ::testing::HasSubstr;
using Arguments = std::vector<std::string>;

class ProgramsTest : public ::testing::Test {
 protected:
  ProgramsTest() {
    project.Write("project.json", R"({"version": "1.2.3", "firstScene": "Start", "offPackage": ["far/*"],
        "settings": {"GameConfig.maxPlayerCount": 5}})");
    project.Write("Assets/Scenes/Start.scene", R"({"objects": [
        {"name": "Driver", "components": [{"type": "Engine"}, {"type": "GameConfig"}, {"type": "LogHelp"}]}]})");
    project.Write("Assets/Res/Things/Crate.template", R"({"children": [{"name": "Lid", "position": [0, 1, 0]}]})");
    project.Write("Assets/Res/Far/Note.txt", "far away");
    project.Write("Assets/LuaPre/Common/Global.lua", "");

    server.ServeFolder(out / "server");
    server.Route("/server/curTimeT", [](const ServedRequest& request) {
      const std::string normalMode = crypto::ToBase64(AsBytes(R"({"abcdestatus": "abcde0"})"));
      return Reply{.body = Json::Object({{request.fields().at(0).first, normalMode}}).Dump()};
    });
  }

  process::Result Build(Arguments more = {}) const {
    more.insert(more.begin(), {"build", project.path(), out.path()});
    return process::Run({KELT_PROGRAMS "/kelt-tool", more});
  }

  process::Result Play(Arguments more = {}) const {
    more.insert(more.begin(), {out / "app", "--headless", "--data", out / "data", "--set",
                               "PlatformData.host=" + server.Url(), "--set", "PlatformData.webUrl=" + server.Url()});
    return process::Run({KELT_PROGRAMS "/kelt", more});
  }

  TestProject project;
  TempDir out;
  HttpServer server;
};

TEST_F(ProgramsTest, ABuiltGameRunsItsScriptsAndQuitsWithTheirCode) {
  project.Write("Assets/LuaPre/PreMain.lua", R"(
    function PreMain()
      local crate = SceneObject.Instantiate(Resourcer.GetMirv("Things", "Crate"))
      local panel = crate:AddComponent("LuaPanel")
      Task.Start(panel, function()
        Task.Wait(0.05)
        print(crate.name, crate.transform:Find("Lid").position.y, Application.version, Application.arguments[2],
              GameConfig.instance.maxPlayerCount, Application.platform == Platform.Ios, Screen.width)
        Application.Quit(42)
      end)
    end)");
  ASSERT_EQ(Build({"--version", "2.0.0"}).errors, "");
  const process::Result result = Play({"--platform", "ios", "--size", "64x48", "--set", "GameConfig.maxPlayerCount=9",
                                       "--screenshot", out / "last.png", "--", "--token=1"});
  EXPECT_EQ(result.status, 42) << result.errors;
  EXPECT_EQ(result.output, "Crate(Clone)\t1.0\t2.0.0\t--token=1\t9\ttrue\t64\n");
  EXPECT_THAT(out.Read("last.png"), HasSubstr("PNG"));
}

TEST_F(ProgramsTest, TheClientQuitsNormallyAfterItsFramesOrOnSigterm) {
  project.Write("Assets/LuaPre/PreMain.lua", R"(
    function PreMain() os.execute("kill -TERM $PPID") end
    function OnApplicationQuit() print("farewell") end)");
  ASSERT_EQ(Build().status, 0);
  const process::Result signalled = Play();
  EXPECT_EQ(std::pair(signalled.status, signalled.output), std::pair(0, std::string("farewell\n")));
  const process::Result counted = Play({"--frames", "0"});
  EXPECT_EQ(std::pair(counted.status, counted.output), std::pair(0, std::string()));
}

TEST_F(ProgramsTest, AStartThatFailsGivesOneLineThatNamesTheCause) {
  ASSERT_EQ(Build().status, 0);
  const auto expectFailure = [&](const Arguments& arguments, const std::string& cause) {
    const process::Result result = Play(arguments);
    EXPECT_EQ(result.status, 1);
    EXPECT_THAT(result.errors, ::testing::MatchesRegex("kelt: [^\n]*" + cause + "[^\n]*\n"));
  };
  expectFailure({"--set", "GameConfig.nonsense=1"}, "GameConfig.nonsense");
  expectFailure({"--set", "GameConfig.frameRate=fast"}, "GameConfig.frameRate");
  expectFailure({"--set", "GameConfig.frameRate=99999999999"}, "GameConfig.frameRate");
  expectFailure({"--set", "GameConfig.languageType=Elvish"}, "Elvish");
  expectFailure({"--platform", "toaster"}, "toaster");
  expectFailure({"--size", "0x9"}, "--size");
  expectFailure({"--frames", "x"}, "--frames: Value x not in range 0 to 2147483647");
  out.Write("app/scenes.pakx", out.Read("app/scenes.pakx").substr(0, 120));
  expectFailure({}, "scenes.pakx");
}

TEST_F(ProgramsTest, AnEditionWithoutARowEndsTheStart) {
  ASSERT_EQ(Build().status, 0);
  const process::Result result = Play({"--set", "GameConfig.platformTag=th_ios_release", "--frames", "5"});
  EXPECT_EQ(result.status, 1);
  EXPECT_THAT(result.errors, HasSubstr("The client cannot start: The edition th_ios_release has no row"));
}

TEST_F(ProgramsTest, BuildsAreReproducibleAndAFailedOneKeepsTheLast) {
  ASSERT_EQ(Build().status, 0);
  for (const char* list :
       {"version.txt", "preConfig", "preloadFiles.txt", "splitLevResource.txt", "assets/far/note.pakx"}) {
    EXPECT_TRUE(files::IsFile(out / "server/and/" + list)) << list;
  }
  EXPECT_FALSE(files::Exists(out / "app/StreamingAssets/and/far/note.pakx"));
  const std::string crate = out.Read("server/and/assets/things/crate.pakx");
  ASSERT_EQ(Build().status, 0);
  EXPECT_EQ(out.Read("app/StreamingAssets/and/things/crate.pakx"), crate);

  project.Write("Assets/Res/Things/Crate.template", R"({"scale": "large"})");
  const process::Result failed = Build();
  EXPECT_EQ(failed.status, 1);
  EXPECT_THAT(failed.errors, HasSubstr("Assets/Res/Things/Crate.template: scale: "));
  EXPECT_EQ(out.Read("server/and/assets/things/crate.pakx"), crate);
  EXPECT_THAT(files::ListFolders(out.path()), ::testing::ElementsAre("app", "server"));
}

}  // namespace
}  // namespace kelt::test
