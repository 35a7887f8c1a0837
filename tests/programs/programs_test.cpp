/*
 * Runs kelt-tool and kelt as separate processes on a small project and checks their exit status,
 * output and the files they write. Build fills the out folder with an app part and a server part.
 * Play then starts the client from the app part, while a local HTTP server offers the server part
 * to it. A test therefore has to build before it plays, and it changes the project or the options
 * between runs to provoke each result.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>

#include "platform/base/crypto.h"
#include "platform/base/files.h"
#include "platform/base/json.h"
#include "platform/base/process.h"
#include "support/http_server.h"
#include "support/project.h"
#include "update/version_list.h"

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

    // The folder is created only by the first build, so the server is told of it before it exists.
    server.ServeFolder(out / "server");
    // Answers under the name of the first field the client sent, so the key of the reply changes
    // with the request.
    server.Route("/server/curTimeT", [](const ServedRequest& request) {
      const std::string normalMode = crypto::ToBase64(AsBytes(R"({"abcdestatus": "abcde0"})"));
      return Reply{.body = Json::Object({{request.fields().at(0).first, normalMode}}).Dump()};
    });
  }

  process::Result Build(Arguments more = {}) const {
    // The fixed arguments go in front, so the caller's options follow the command and its two
    // folders.
    more.insert(more.begin(), {"build", project.path(), out.path()});
    return process::Run({KELT_PROGRAMS "/kelt-tool", more});
  }

  process::Result Play(Arguments more = {}) const {
    // The caller's options come after these, so a later --set of PlatformData.host or webUrl
    // prevails over the test server's address. Tests of bad addresses depend on that.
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
  // An empty error stream shows that the build raised no warning either.
  ASSERT_EQ(Build({"--version", "2.0.0"}).errors, "");
  // What follows "--" is left for the script, which reads it as an argument of its own.
  const process::Result result = Play({"--platform", "ios", "--size", "64x48", "--set", "GameConfig.maxPlayerCount=9",
                                       "--screenshot", out / "last.png", "--", "--token=1"});
  EXPECT_EQ(result.status, 42) << result.errors;
  // The build option 2.0.0 replaces the project's 1.2.3, and the 9 from --set replaces the
  // project's 5. The status of 42 comes from the script's Application.Quit.
  EXPECT_EQ(result.output, "Crate(Clone)\t1.0\t2.0.0\t--token=1\t9\ttrue\t64\n");
  EXPECT_THAT(out.Read("last.png"), HasSubstr("PNG"));
}

TEST_F(ProgramsTest, TheClientQuitsNormallyAfterItsFramesOrOnSigterm) {
  // In the shell that os.execute starts, $PPID is the client itself, so the script sends its own
  // process SIGTERM. A status of 0 and the printed farewell show an orderly quit rather than a
  // death by the signal.
  project.Write("Assets/LuaPre/PreMain.lua", R"(
    function PreMain() os.execute("kill -TERM $PPID") end
    function OnApplicationQuit() print("farewell") end)");
  ASSERT_EQ(Build().status, 0);
  const process::Result signalled = Play();
  EXPECT_EQ(std::pair(signalled.status, signalled.output), std::pair(0, std::string("farewell\n")));
  // With no frames to run, the script's functions do not get to print, so the output stays empty.
  const process::Result counted = Play({"--frames", "0"});
  EXPECT_EQ(std::pair(counted.status, counted.output), std::pair(0, std::string()));
}

TEST_F(ProgramsTest, AStartThatFailsGivesOneLineThatNamesTheCause) {
  ASSERT_EQ(Build().status, 0);
  // The pattern has to match the whole error text, and it admits a single line break at the very
  // end, so a second line would fail it. The cause is read as a regular expression, in which a dot
  // matches any character.
  const auto expectFailure = [&](const Arguments& arguments, const std::string& cause) {
    const process::Result result = Play(arguments);
    EXPECT_EQ(result.status, 1);
    EXPECT_THAT(result.errors, ::testing::MatchesRegex("kelt: [^\n]*" + cause + "[^\n]*\n"));
  };
  expectFailure({"--set", "GameConfig.nonsense=1"}, "GameConfig.nonsense");
  expectFailure({"--set", "GameConfig.frameRate=fast"}, "GameConfig.frameRate");
  // Well beyond the range of a 32-bit integer, so it must be refused instead of wrapping round.
  expectFailure({"--set", "GameConfig.frameRate=99999999999"}, "GameConfig.frameRate");
  expectFailure({"--set", "GameConfig.languageType=Elvish"}, "Elvish");
  expectFailure({"--platform", "toaster"}, "toaster");
  expectFailure({"--size", "0x9"}, "--size");
  // The upper bound in the message is the largest 32-bit signed integer.
  expectFailure({"--frames", "x"}, "--frames: Value x not in range 0 to 2147483647");
  // A blank left by quoting is refused, in text as in numbers, rather than kept or dropped unseen.
  expectFailure({"--set", "GameConfig.frameRate=30 "}, "GameConfig.frameRate");
  expectFailure({"--set", "PlatformData.host= " + server.Url()}, "PlatformData.host");
  // Cuts the installed scene bundle short, which spoils the app for later runs, so this case has
  // to come last.
  out.Write("app/scenes.pakx", out.Read("app/scenes.pakx").substr(0, 120));
  expectFailure({}, "scenes.pakx");
}

TEST_F(ProgramsTest, TheHelpAndTheWindowlessStartSayWhatToDo) {
  // Help needs neither a build nor a display.
  const process::Result help = process::Run({KELT_PROGRAMS "/kelt", {"--help"}});
  EXPECT_EQ(help.status, 0);
  EXPECT_THAT(help.output, HasSubstr("~/.local/share/kelt/ID"));

  ASSERT_EQ(Build().status, 0);
  // Play is not used because it passes --headless. The env command removes both display variables
  // for this one process, and the frame limit ends the run should a window open after all.
  const process::Result windowless = process::Run({"env",
                                                   {"-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", KELT_PROGRAMS "/kelt",
                                                    out / "app", "--data", out / "data", "--frames", "1"}});
  EXPECT_EQ(windowless.status, 1);
  EXPECT_THAT(windowless.errors, HasSubstr("kelt: Cannot open a window: "));
  // The message must close with the way out, so that whoever starts the client without a display
  // learns of the option.
  EXPECT_THAT(windowless.errors, ::testing::EndsWith("; without a display, give --headless\n"));
}

TEST_F(ProgramsTest, AnAddressThatIsNoneOrLacksItsLastSlashEndsTheStartNamingTheSetting) {
  ASSERT_EQ(Build().status, 0);
  // The server's address ends with a slash, and this drops it.
  const std::string cut = server.Url().substr(0, server.Url().size() - 1);
  // The first two lack only the closing slash. The third has no scheme, and the fourth has a
  // scheme but no host.
  const std::pair<std::string, std::string> cases[] = {
      {"PlatformData.webUrl=" + cut, "PlatformData.webUrl: \"" + cut + "\" must end with \"/\""},
      {"PlatformData.host=" + cut, "PlatformData.host: \"" + cut + "\" must end with \"/\""},
      {"PlatformData.host=127.0.0.1:8790/", "PlatformData.host: \"127.0.0.1:8790/\" is not an http:// or https://"},
      {"PlatformData.webUrl=http:///and/", "PlatformData.webUrl: \"http:///and/\" is not an http:// or https://"},
  };
  for (const auto& [setting, cause] : cases) {
    // The frame limit keeps the test from hanging if the client wrongly accepts the address.
    const process::Result result = Play({"--set", setting, "--frames", "5"});
    EXPECT_EQ(result.status, 1) << setting;
    EXPECT_THAT(result.errors, HasSubstr("The client cannot start: " + cause)) << setting;
  }
  // None at all leaves the client nobody to ask.
  for (const char* setting : {"host", "webUrl"}) {
    // An empty value replaces the address that Play gives by default, which makes it the same as
    // no setting at all.
    const process::Result result = Play({"--set", fmt::format("PlatformData.{}=", setting), "--frames", "5"});
    EXPECT_EQ(result.status, 1) << setting;
    EXPECT_THAT(result.errors,
                ::testing::EndsWith(fmt::format("kelt: PlatformData.{0} is not set; give it in project.json, or --set "
                                                "PlatformData.{0}=http://…/\n",
                                                setting)));
  }
}

TEST_F(ProgramsTest, AProjectThatLacksOrMisspellsAFieldFailsTheBuildNamingIt) {
  // Errors about the project begin with the full path of project.json and then name the field.
  const std::string file = project.path() + "/project.json: ";
  // The lower-case "firstscene" must be refused as unknown, since field names are matched exactly;
  // otherwise a slip would pass unseen. The last case has no fault in its version field but in the
  // option that stands in for it.
  const struct {
    const char* project;
    Arguments options;
    std::string error;
  } cases[] = {
      {R"({"firstScene": "Start"})", {}, file + "version: missing; give it as \"1.0.0\", or build with --version"},
      {R"({"version": "1.2", "firstScene": "Start"})", {}, file + "version: \"1.2\" is not A.B.C"},
      {R"({"version": "1.2.3"})", {}, file + "firstScene: missing"},
      {R"({"version": "1.2.3", "firstscene": "Start"})", {}, file + "firstscene: a project has no such field"},
      {R"({"version": "1.2.3", "firstScene": "Begin"})",
       {},
       file + "firstScene: there is no file Assets/Scenes/Begin.scene"},
      {R"({"version": "1.2.3", "firstScene": "Start", "settings": []})", {}, file + "settings: "},
      {R"({"firstScene": "Start"})", {"--version", "2.0"}, "--version: \"2.0\" is not A.B.C"},
  };
  for (const auto& [description, options, error] : cases) {
    project.Write("project.json", description);
    const process::Result result = Build(options);
    EXPECT_EQ(result.status, 1) << description;
    EXPECT_THAT(result.errors, HasSubstr(error)) << description;
    // Holds only because no build has succeeded in this test so far, so a failed one must not
    // leave an app folder behind.
    EXPECT_FALSE(files::Exists(out / "app")) << description;
  }
  // The field missing in the first case is no fault once the option supplies it.
  project.Write("project.json", R"({"firstScene": "Start"})");
  const process::Result versioned = Build({"--version", "2.0.1"});
  EXPECT_EQ(versioned.errors, "");
  EXPECT_THAT(versioned.output, HasSubstr("Built version 2.0.1"));
}

TEST_F(ProgramsTest, TheToolNamesAnUnknownCommandAndTheNearestOne) {
  // Calls the tool directly, because Build fixes the command to "build".
  const auto run = [](const Arguments& arguments) { return process::Run({KELT_PROGRAMS "/kelt-tool", arguments}); };
  const process::Result typo = run({"biuld", "mygame", "out"});
  EXPECT_EQ(typo.status, 1);
  EXPECT_EQ(typo.errors, "kelt-tool: there is no command \"biuld\"; did you mean \"build\"?\n");
  EXPECT_THAT(run({"lua-refrence", "x.md"}).errors, HasSubstr("did you mean \"lua-reference\"?"));
  // Nothing comes close to this word, so the tool lists the commands instead of proposing one.
  const process::Result unknown = run({"frobnicate"});
  EXPECT_EQ(unknown.status, 1);
  EXPECT_THAT(unknown.errors, HasSubstr("there is no command \"frobnicate\"; the commands are build, decipher, "));
}

TEST_F(ProgramsTest, ABuildSaysWhatItWroteAndWarnsOfChangesUnderTheSameVersion) {
  // The out folder is still empty, so there is nothing to compare with. The pattern covers the
  // whole output and allows no further line.
  const process::Result first = Build();
  ASSERT_EQ(first.status, 0) << first.errors;
  EXPECT_THAT(first.output, ::testing::MatchesRegex("Built version 1\\.2\\.3: [0-9]+ bundles\\.\n"
                                                    "No earlier build to compare with: --since OUT names one\\.\n"));
  // The folder now holds the first build, which serves as the one to compare with even without
  // --since.
  const process::Result again = Build();
  EXPECT_THAT(again.output, ::testing::EndsWith("No bundle differs from 1.2.3.\n"));
  EXPECT_EQ(again.errors, "");

  project.Write("Assets/Res/Far/Note.txt", "nearer");
  // A change under an unraised version is only a warning: the build succeeds and the status stays
  // 0.
  const process::Result unraised = Build();
  EXPECT_EQ(unraised.status, 0);
  EXPECT_THAT(unraised.output, HasSubstr("Changed since 1.2.3: far/note.\n"));
  EXPECT_THAT(unraised.errors, HasSubstr("warning: the version is still 1.2.3"));

  // The comparison is with the build just before, which already had "nearer", so the note has to
  // change once more to be listed.
  project.Write("Assets/Res/Far/Note.txt", "nearer still");
  // A source that has gone is reported apart from those that changed.
  ASSERT_TRUE(files::Remove(project.path() + "/Assets/Res/Things/Crate.template"));
  const process::Result raised = Build({"--version", "1.2.4"});
  EXPECT_THAT(raised.errors, testing::Not(HasSubstr("the version is still")));
  EXPECT_THAT(raised.output, HasSubstr("Changed since 1.2.3: far/note.\nGone since 1.2.3: things/crate.\n"));
}

TEST_F(ProgramsTest, ABuildIntoANewFolderListsTheChangesSinceTheNamedOneAndWhatComesOnlyOnFirstUse) {
  // This description has no offPackage, and only things/crate is on preload, which sets the crate
  // apart from the bundles under far/.
  project.Write("project.json", R"({"version": "1.2.3", "firstScene": "Start", "preload": ["things/crate"]})");
  ASSERT_EQ(Build().status, 0);
  project.Write("Assets/Res/Things/Crate.template", R"({"children": [{"name": "Lid", "position": [0, 2, 0]}]})");
  project.Write("Assets/Res/Far/Note.txt", "nearer");
  project.Write("Assets/Res/Far/Map.txt", "new");
  project.Write("Assets/LuaPre/Common/Global.lua", "-- changed");
  TempDir next;

  // A new folder holds no earlier build, so without --since there is neither a comparison nor a
  // warning.
  const process::Result alone = process::Run({KELT_PROGRAMS "/kelt-tool", {"build", project.path(), next / "a"}});
  ASSERT_EQ(alone.status, 0) << alone.errors;
  EXPECT_THAT(alone.output, HasSubstr("No earlier build to compare with: --since OUT names one.\n"));
  EXPECT_EQ(alone.errors, "");

  const process::Result since = process::Run(
      {KELT_PROGRAMS "/kelt-tool", {"build", project.path(), next / "b", "--version", "1.2.4", "--since", out.path()}});
  ASSERT_EQ(since.status, 0) << since.errors;
  // The new far/map is listed among the changed ones, and the names come in sorted order.
  EXPECT_THAT(since.output, HasSubstr("Changed since 1.2.3: far/map, far/note, luapre/luapre, things/crate.\n"));
  // Four bundles changed but the warning names two: the crate is on preload, and the Lua bundle is
  // not among those it speaks of.
  EXPECT_EQ(since.errors,
            "kelt-tool: warning: not on \"preload\", so players who have 1.2.3 fetch these only when an asynchronous "
            "load asks for them, and a synchronous one (UIUtil.GetUIQuorl, Resourcer.Get...) fails until then: "
            "far/map, far/note. Put those that scripts load synchronously on \"preload\" in project.json, or load "
            "them asynchronously\n");

  // The folder to compare with is checked before anything is written, so next / "c" must not
  // appear.
  const process::Result nowhere =
      process::Run({KELT_PROGRAMS "/kelt-tool", {"build", project.path(), next / "c", "--since", next / "nothing"}});
  EXPECT_EQ(nowhere.status, 1);
  EXPECT_THAT(nowhere.errors, HasSubstr("--since " + next / "nothing" + ": there is no build there"));
  EXPECT_FALSE(files::Exists(next / "c"));
}

TEST_F(ProgramsTest, AScriptThatDoesNotCompileFailsTheBuildNamingItsFileAndLine) {
  ASSERT_EQ(Build().status, 0);
  // Kept to show that a failed build leaves the installed scripts as they were.
  const std::string installed = out.Read("app/StreamingAssets/and/lua/lua.pakx");
  project.Write("Assets/Lua/Ui/Menu.lua", "local Menu = {}\nfunction Menu.Open(\nreturn Menu\n");
  const process::Result failed = Build();
  EXPECT_EQ(failed.status, 1);
  EXPECT_THAT(failed.errors, ::testing::StartsWith("kelt-tool: Assets/Lua/Ui/Menu.lua:3: "));
  EXPECT_EQ(out.Read("app/StreamingAssets/and/lua/lua.pakx"), installed);

  // Menu.lua is still broken at this point, yet the error has to name the setting with the
  // trailing blank.
  const process::Result blank = Build({"--set", "GameConfig.maxPlayerCount=5 "});
  EXPECT_EQ(blank.status, 1);
  EXPECT_THAT(blank.errors, HasSubstr("GameConfig.maxPlayerCount"));
}

// Those written in Lua as well as those bound from C++.
TEST_F(ProgramsTest, TheLuaReferenceListsWhatTheBindingAddsByHand) {
  const process::Result written = process::Run({KELT_PROGRAMS "/kelt-tool", {"lua-reference", out / "reference.md"}});
  ASSERT_EQ(written.status, 0) << written.errors;
  const std::string reference = out.Read("reference.md");
  // The leading line break ties an entry to the start of its line. Those that end with a line
  // break have no description after the signature.
  for (const char* line : {"\n- `IsNull(value) -> boolean`: ", "\n- `Task.Start(owner, body, name?) -> TaskHandle`: ",
                           "\n- `Task.Wait(what?)`: ", "\n- `Task.EndOfFrame = \"end of frame\"`\n",
                           "\n- `Task.Drive(Component?, function?, string?) -> TaskHandle`\n"}) {
    EXPECT_THAT(reference, HasSubstr(line));
  }
}

TEST_F(ProgramsTest, AnEditionWithoutARowEndsTheStart) {
  ASSERT_EQ(Build().status, 0);
  // The edition is given to the client and not to the build, so the missing row comes to light
  // only at the start.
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
  // The list gives the size of every file that a client may download.
  const std::string versions = out.Read("server/and/version.txt");
  const VersionList list(versions);
  // The empty argument asks for the whole list. It must be as long as the list of CRCs, so that no
  // file has one entry without the other.
  const std::vector<SizeItem> sizes = list.SizeItems("");
  EXPECT_EQ(sizes.size(), list.CrcItems("").size());
  for (const SizeItem& item : sizes) {
    EXPECT_EQ(item.size, files::Size(out / ("server/and/assets/" + std::string(item.path) + ".pakx"))) << item.path;
  }
  // Nothing changed, so a bundle and the version list must come out byte for byte the same.
  ASSERT_EQ(Build().status, 0);
  EXPECT_EQ(out.Read("app/StreamingAssets/and/things/crate.pakx"), crate);
  EXPECT_EQ(out.Read("server/and/version.txt"), versions);

  // A scale has to be given as numbers, so this text makes the template fail.
  project.Write("Assets/Res/Things/Crate.template", R"({"scale": "large"})");
  const process::Result failed = Build();
  EXPECT_EQ(failed.status, 1);
  EXPECT_THAT(failed.errors, HasSubstr("Assets/Res/Things/Crate.template: scale: "));
  EXPECT_EQ(out.Read("server/and/assets/things/crate.pakx"), crate);
  // A failed build must leave no working folder of its own beside the two results.
  EXPECT_THAT(files::ListFolders(out.path()), ::testing::ElementsAre("app", "server"));
}

}  // namespace
}  // namespace kelt::test
