// The sample as a new game team first meets it: sample/play.sh on a copy with one mistake in it, which must end the
// autopilot's run with a failure and the reason, not leave it waiting for a player.

#include <gmock/gmock.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/process.h"
#include "platform/base/text.h"
#include "platform/gfx/textures/image.h"
#include "platform/web/tcp_socket.h"
#include "support/running_program.h"
#include "support/sample_server.h"

namespace kelt::test {
namespace {

using testing::HasSubstr;

// play.sh in a process group of its own, so that the client and the server it starts end with the test.
class Play {
 public:
  Play(const std::string& script, const std::vector<std::string>& options, const TempDir& folder)
      : output_(folder / "output"), errors_(folder / "errors") {
    std::vector<std::string> words = {script, KELT_PROGRAMS, "--headless"};
    words.insert(words.end(), options.begin(), options.end());
    id_ = fork();
    if (id_ < 0) Fail("Cannot fork");
    if (id_ == 0) {
      setpgid(0, 0);
      prctl(PR_SET_PDEATHSIG, SIGTERM);
      if (!freopen(output_.c_str(), "w", stdout) || !freopen(errors_.c_str(), "w", stderr)) _exit(126);
      std::vector<char*> arguments;
      for (std::string& word : words) arguments.push_back(word.data());
      arguments.push_back(nullptr);
      execv(arguments[0], arguments.data());
      _exit(127);
    }
  }
  Play(const Play&) = delete;
  Play& operator=(const Play&) = delete;
  ~Play() {
    if (status_) return;
    kill(-id_, SIGTERM);
    waitpid(id_, nullptr, 0);
  }

  /// The status of the script, which is that of the client, once it has ended.
  std::optional<int> status() {
    int status = 0;
    if (!status_ && waitpid(id_, &status, WNOHANG) == id_) status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
    return status_;
  }
  std::string output() const { return files::ReadText(output_); }
  std::string errors() const { return files::ReadText(errors_); }

 private:
  std::string output_, errors_;
  pid_t id_ = 0;
  std::optional<int> status_;
};

class Autopilot : public testing::Test {
 protected:
  Autopilot() {
    for (const char* part : {"game", "update", "play.sh"}) {
      const process::Result copied =
          process::Run({"cp", {"-r", KELT_SOURCES "/sample/" + std::string(part), copy / part}});
      if (copied.status != 0) Fail("Cannot copy the sample: {}", copied.errors);
    }
  }

  void Change(const std::string& path, std::string_view from, std::string_view to) { Change("game", path, from, to); }

  /// In the project "game", which the player has installed, or in "update", which the server offers laid over it.
  void Change(const std::string& project, const std::string& path, std::string_view from, std::string_view to) {
    const std::string file = copy / (project + "/Assets/" + path);
    if (!files::IsFile(file)) files::Copy(copy / ("game/Assets/" + path), file);
    const std::string before = files::ReadText(file);
    ASSERT_THAT(before, HasSubstr(from));
    files::WriteWhole(file, text::ReplaceAll(before, from, to));
  }

  // A real web server elsewhere, with nothing to serve.
  std::string Elsewhere(std::string_view scheme, std::string_view path = "/") const {
    return fmt::format("{}://127.0.0.1:{}{}", scheme, elsewhere.port("http"), path);
  }

  TempDir copy, logs, nothing;
  SampleServer elsewhere{{nothing.path()}};
};

TEST_F(Autopilot, EachFirstMistakeEndsTheRunWithOneLineThatSaysWhy) {
  const std::string https = Elsewhere("https");
  const struct {
    const char* mistake;
    std::string path, from, to;
    std::vector<std::string> options;
    std::vector<std::string> reason;
  } cases[] = {
      {"a Lua error in PreMain", "LuaPre/PreMain.lua", "require(\"Game\")", "require(\"Gmae\")", {}, {"'Gmae'"}},
      {"a Lua error on a click", "Lua/LoginScreen.lua", "pressed = true", "pressed = nil + 1", {}, {"LoginScreen.lua"}},
      {"a map without its terrain", "Lua/Map.lua", "answer.scene)", "\"map7\")", {}, {"map7"}},
      {"the host is down",
       "",
       "",
       "",
       {"--set", "PlatformData.host=http://127.0.0.1:1/"},
       {"CheckServerDeliver Error", "at http://127.0.0.1:1/server/curTimeT"}},
      {"the update address has a wrong port",
       "",
       "",
       "",
       {"--set", "PlatformData.webUrl=http://127.0.0.1:1/"},
       {"LoadVersionData Error", "at http://127.0.0.1:1/and/version.txt"}},
      {"https against http",
       "",
       "",
       "",
       {"--set", "PlatformData.host=" + https},
       {"CheckServerDeliver Error", "at " + https + "server/curTimeT"}},
      {"the update address has a wrong path",
       "",
       "",
       "",
       {"--set", "PlatformData.webUrl=" + Elsewhere("http", "/wrong/")},
       {"LoadVersionData Error HTTP/1.1 404 Not Found at " + Elsewhere("http", "/wrong/and/version.txt")}},
  };
  for (const auto& [mistake, path, from, to, options, reason] : cases) {
    SCOPED_TRACE(mistake);
    const std::string original = path.empty() ? "" : files::ReadText(copy / ("game/Assets/" + path));
    if (!path.empty()) Change(path, from, to);
    Play play(copy / "play.sh", options, logs);
    ASSERT_TRUE(WaitUntil([&] { return play.status().has_value(); })) << play.errors();
    EXPECT_EQ(play.status(), 1);
    const std::vector<std::string> lines = text::Split(text::TrimEnd(play.errors(), "\n"), '\n');
    for (const std::string& part : reason) EXPECT_THAT(lines.back(), HasSubstr(part)) << play.errors();
    EXPECT_THAT(lines.back(), testing::StartsWith("kelt: "));
    // The query of the version list's address only keeps caches from answering; it has no place in an error.
    EXPECT_THAT(lines.back(), testing::Not(HasSubstr("version.txt?")));
    if (!path.empty()) files::WriteWhole(copy / ("game/Assets/" + path), original);
  }
}

// As the README publishes an update, with one of the screens changed: the player of the installed version sees it.
TEST_F(Autopilot, AnUpdatedScreenReachesThePlayerOfTheEarlierVersion) {
  Change("update", "Res/GUI/UI_Hud.template", "\"Switch account\"", "\"Change account\"");
  Change("update", "Lua/Autopilot.lua", "\n  Passed(\"3-map\")",
         "\n  print(\"the button reads \" .. Find(\"Hud\", \"Switch/Label\", \"Label\").text)\n  Passed(\"3-map\")");
  // Unattended as play.sh would run it, but with screenshots of its own, so that it can run beside the other tests.
  Play play(copy / "play.sh", {"--unattended", "--", "--autopilot", logs.path()}, logs);
  ASSERT_TRUE(WaitUntil([&] { return play.status().has_value(); })) << play.errors();
  EXPECT_EQ(play.status(), 0) << play.errors();
  EXPECT_THAT(play.output(), HasSubstr("Changed since 1.0.0: config/config, gui/ui_hud, lua/lua.\n"));
  EXPECT_THAT(play.output(), HasSubstr("the button reads Change account\n"));
  EXPECT_THAT(play.output(), HasSubstr("passed 9-restart\n"));
  EXPECT_THAT(play.errors(), testing::Not(HasSubstr("kelt-tool: warning")));
}

// The mean brightness of a screenshot, from 0 to 255.
double Brightness(const std::string& file) {
  const Image image = Image::Decode(files::ReadBytes(file));
  double sum = 0;
  for (const Color32& pixel : image.pixels) sum += (pixel.r + pixel.g + pixel.b) / 3.0;
  return sum / std::ssize(image.pixels);
}

TEST_F(Autopilot, WhatEndsTheWayIntoTheMapIsToldToThePlayerOverTheLoadingScreen) {
  // A terrain for a map that has no scene.
  files::Copy(copy / "game/Assets/Res/Terrains/map1.bytes", copy / "game/Assets/Res/Terrains/cave.bytes");
  // The screen as the notice is asked for, and a second later; then the run ends.
  Change("Lua/Ui.lua", "\nreturn Ui",
         fmt::format(R"(
local alert = Ui.Alert
function Ui.Alert(...)
  local arguments = table.pack(...)
  Task.Start(nil, function()
    Task.Wait(Task.EndOfFrame)
    Screen.SaveScreenshot("{0}/before.png")
    alert(table.unpack(arguments, 1, arguments.n))
    Task.Wait(1)
    Task.Wait(Task.EndOfFrame)
    Screen.SaveScreenshot("{0}/after.png")
    Application.Quit(0)
  end)
end
return Ui)",
                     logs.path()));
  const std::string original = files::ReadText(copy / "game/Assets/Lua/Map.lua");
  const struct {
    const char* what;
    std::string from, to, logged;
  } cases[] = {
      {"a map without its terrain", "answer.scene)", "\"map7\")", "gave up on map7: its terrain did not load"},
      {"a map without its scene", "answer.scene)", "\"cave\")", "gave up on cave: its scene did not load"},
      {"a lost connection", "Net.Send(Net.GotoScene, {id = id, line = line})",
       "SocketClientLua.NetStatuHandler(\"lost\")", ""},
  };
  for (const auto& [what, from, to, logged] : cases) {
    SCOPED_TRACE(what);
    Change("Lua/Map.lua", from, to);
    // Without the unattended mode, which would end the run at the notice; the hook above ends it before the autopilot
    // tires of waiting for the map.
    Play play(copy / "play.sh", {"--", "--autopilot", logs.path()}, logs);
    ASSERT_TRUE(WaitUntil([&] { return play.status().has_value(); })) << play.errors();
    ASSERT_EQ(play.status(), 0) << play.errors();
    EXPECT_THAT(play.errors(), HasSubstr(logged));
    // The dialog's shade darkens the loading screen, which stays beneath it.
    EXPECT_LT(Brightness(logs / "after.png"), 0.7 * Brightness(logs / "before.png"));
    files::WriteWhole(copy / "game/Assets/Lua/Map.lua", original);
  }
}

TEST(SampleServer, SaysWhyItCannotListen) {
  const TcpListener taken;
  const std::string port = std::to_string(taken.port());
  for (const char* option : {"--http-port", "--game-port", "--scene-port"}) {
    const process::Result result = process::Run({KELT_SAMPLE_SERVER, {KELT_SOURCES "/sample", option, port}});
    EXPECT_EQ(result.status, 1) << option;
    EXPECT_EQ(result.errors,
              fmt::format("kelt-sample-server: Cannot listen on port {}: Address already in use\n", port))
        << option;
  }
}

}  // namespace
}  // namespace kelt::test
