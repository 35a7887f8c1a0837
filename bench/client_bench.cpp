// The real programs, playing the sample with a first script of our own.

#include <filesystem>

#include "comparison.h"
#include "platform/base/error.h"
#include "platform/base/json.h"
#include "platform/base/text.h"
#include "support/project.h"
#include "support/running_program.h"

namespace kelt::bench {
namespace {

using Arguments = std::vector<std::string>;

// Runs one of the built programs to its end and returns what it printed. A status other than zero
// fails the benchmark with the program's error output, so callers need not check anything.
std::string Run(const std::string& program, const Arguments& arguments) {
  const process::Result result = process::Run({KELT_PROGRAMS "/" + program, arguments});
  if (result.status != 0) Fail("{} ended with {}: {}", program, result.status, result.errors);
  return result.output;
}

// A project built into a temporary folder, with a sample server of its own. Once the constructor
// has returned, Play can run the client repeatedly; all runs share the server and the data folder.
class InstalledGame {
 public:
  // The project is needed only for the build and may be gone afterwards, as it is in SampleWith.
  explicit InstalledGame(const test::TestProject& project) {
    Run("kelt-tool", {"build", project.path(), out_.path()});
    server_.emplace(process::Command{KELT_PROGRAMS "/kelt-sample-server", {out_ / "server"}});
    // The server's first line is JSON with its port. Waiting for the line's end keeps the parser
    // from seeing half of it.
    if (!test::WaitUntil([&] { return server_->output().ends_with('\n'); })) Fail("The server has not started");
    address_ = fmt::format("http://127.0.0.1:{}/", Json::Parse(server_->output()).At("http").AsInt());
  }

  std::string Play(Arguments more = {}) const {
    // The fixed arguments go in front of the caller's, and both addresses lead to this game's own
    // server.
    more.insert(more.begin(), {out_ / "app", "--headless", "--data", out_ / "data", "--set",
                               "PlatformData.host=" + address_, "--set", "PlatformData.webUrl=" + address_});
    return Run("kelt", more);
  }

 private:
  // Declared before the server so that it is destroyed after it: the program is gone before the
  // folder it runs from.
  test::TempDir out_;
  // Optional because the server can start only after the build, in the constructor's body.
  std::optional<test::RunningProgram> server_;
  std::string address_;
};

InstalledGame SampleWith(std::string_view preMain) {
  test::TestProject project;
  using enum std::filesystem::copy_options;
  // The copy has to come before PreMain.lua is written, or the sample's own script could replace
  // the one given here.
  std::filesystem::copy(KELT_SAMPLE_GAME, project.path(), recursive | overwrite_existing);
  return InstalledGame(project.Write("Assets/LuaPre/PreMain.lua", preMain));
}

KELT_BENCH(ClientStart) {
  const InstalledGame sample = SampleWith("function PreMain() Application.Quit() end");
  test::TestProject project;
  project.Write("project.json", R"({"version": "1.0.0", "firstScene": "Empty"})")
      .Write("Assets/Scenes/Empty.scene", R"({"objects": [{"components": [{"type": "Camera"}]}]})");
  const InstalledGame empty(project);
  // Both sides time a whole process from launch to exit. The sample quits as soon as PreMain runs
  // and the empty game after one frame, so little but the start is in either figure.
  compare.Time(
      "start to PreMain / start to the first frame of an empty scene", 4, [&] { sample.Play(); },
      [&] {
        empty.Play({"--frames", "1"});
      });
}

// Prints the resident pages before each restart: ten rounds of one map switch, then forty of five.
constexpr std::string_view kLongSession = R"(
  function PreMain()
    local Hero, Hud, Map, Net, Ui = require "Hero", require "HudScreen", require "Map", require "Net", require "Ui"
    require "Game"
    Task.Start(nil, function()
      local round = Util.GetInt("round") + 1
      Util.SetInt("round", round)
      Ui.HideLoading()
      local list = WebRequest.Get(GameConfig.instance.serverlistUrl)
      Task.Wait(list:Send())
      local player = Net.Enter(cjson.decode(list.text)[1], "guest", "Ada")
      for _ = 1, round <= 10 and 1 or 5 do
        local hero = Hero.Spawn(Map.Goto(1))
        Map.Follow(hero.object)
        Hud.Open(player, hero)
        Task.Wait()
        Ui.CloseAll()
        hero:Destroy()
      end
      for line in io.lines("/proc/self/statm") do print(line:match("%d+ (%d+) ")) end
      if round > 50 then Application.Quit() else Engine.instance:ReStartGame(true) end
    end)
  end)";

KELT_BENCH(ClientMemory) {
  const std::vector<std::string> pages =
      text::Split(SampleWith(kLongSession).Play({"--size", "160x90", "--set", "GameConfig.frameRate=1000"}), '\n');
  // Index 9 is the tenth round, after ten single switches; index 50 is the fifty-first, which
  // quits instead of restarting. Both are counts of pages, so the page size cancels out. at()
  // throws if the session ended early.
  compare.Report("memory after 200 map switches and 50 restarts / after ten of each",
                 std::stod(pages.at(50)) / std::stod(pages.at(9)), 1.1);
}

}  // namespace
}  // namespace kelt::bench
