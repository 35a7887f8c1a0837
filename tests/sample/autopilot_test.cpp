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

  void Change(const std::string& path, std::string_view from, std::string_view to) {
    const std::string file = copy / ("game/Assets/" + path);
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

// The mean brightness of a screenshot, from 0 to 255.
double Brightness(const std::string& file) {
  const Image image = Image::Decode(files::ReadBytes(file));
  double sum = 0;
  for (const Color32& pixel : image.pixels) sum += (pixel.r + pixel.g + pixel.b) / 3.0;
  return sum / std::ssize(image.pixels);
}

TEST_F(Autopilot, AMapThatCannotLoadIsToldToThePlayerOverTheLoadingScreen) {
  // A terrain for a map that has no scene.
  files::Copy(copy / "game/Assets/Res/Terrains/map1.bytes", copy / "game/Assets/Res/Terrains/cave.bytes");
  // The screen as the switch fails, and a second after the game has told of it; then the run ends.
  Change("Lua/Map.lua", "\nreturn Map",
         fmt::format(R"(
local tell = GameSceneManager.OnGotoSceneFailed
function GameSceneManager.OnGotoSceneFailed(...)
  local arguments = table.pack(...)
  Task.Start(nil, function()
    Task.Wait(Task.EndOfFrame)
    Screen.SaveScreenshot("{0}/failed.png")
    tell(table.unpack(arguments, 1, arguments.n))
    Task.Wait(1)
    Task.Wait(Task.EndOfFrame)
    Screen.SaveScreenshot("{0}/told.png")
    Application.Quit(0)
  end)
end
return Map)",
                     logs.path()));
  const std::string original = files::ReadText(copy / "game/Assets/Lua/Map.lua");
  for (const auto& [map, what] : {std::pair{"map7", "its terrain"}, {"cave", "its scene"}}) {
    SCOPED_TRACE(what);
    Change("Lua/Map.lua", "answer.scene)", fmt::format("\"{}\")", map));
    // Without the unattended mode, which would end the run at the dialog; the handler above ends it before the
    // autopilot tires of waiting for the map.
    Play play(copy / "play.sh", {"--", "--autopilot", logs.path()}, logs);
    ASSERT_TRUE(WaitUntil([&] { return play.status().has_value(); })) << play.errors();
    ASSERT_EQ(play.status(), 0) << play.errors();
    EXPECT_THAT(play.errors(), HasSubstr(fmt::format("gave up on {}: {} did not load", map, what)));
    // The dialog's shade darkens the loading screen, which stays beneath it.
    EXPECT_LT(Brightness(logs / "told.png"), 0.7 * Brightness(logs / "failed.png"));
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
