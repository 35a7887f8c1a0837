#include <gmock/gmock.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <optional>

#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/text.h"
#include "support/virtual_display.h"

namespace kelt::test {
namespace {

constexpr int kWidth = 1334, kHeight = 750;

// sample/play.sh with the autopilot asking for its input, in a process group of its own, whose output is read line by
// line as it comes.
class AskingGame {
 public:
  explicit AskingGame(const std::string& screenshots) {
    int pipe[2];
    if (::pipe(pipe) != 0) Fail("Cannot make a pipe");
    id_ = fork();
    if (id_ < 0) Fail("Cannot fork");
    if (id_ == 0) {
      setpgid(0, 0);
      // The script's trap stops the server if the test ends early.
      prctl(PR_SET_PDEATHSIG, SIGTERM);
      dup2(pipe[1], STDOUT_FILENO);
      closefrom(STDERR_FILENO + 1);
      const std::string size = fmt::format("{}x{}", kWidth, kHeight);
      execl(KELT_SOURCES "/sample/play.sh", "play.sh", KELT_PROGRAMS, "--size", size.c_str(), "--", "--autopilot",
            screenshots.c_str(), "--ask", nullptr);
      _exit(127);
    }
    close(pipe[1]);
    output_ = fdopen(pipe[0], "r");
  }
  AskingGame(const AskingGame&) = delete;
  AskingGame& operator=(const AskingGame&) = delete;
  ~AskingGame() {
    fclose(output_);
    if (id_ > 0) {
      kill(-id_, SIGTERM);
      Wait();
    }
  }

  /// Empty once the output has ended.
  std::optional<std::string> ReadLine() {
    char* line = nullptr;
    size_t capacity = 0;
    const ssize_t length = getline(&line, &capacity, output_);
    std::optional<std::string> result;
    if (length >= 0) result = text::TrimEnd(std::string_view(line, length), "\n");
    free(line);
    return result;
  }

  /// The exit status of the script, which is that of the client.
  int Wait() {
    int status = 0;
    waitpid(id_, &status, 0);
    id_ = 0;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

 private:
  pid_t id_ = 0;
  FILE* output_ = nullptr;
};

// Gives one request of the autopilot to the window, as the mouse or the keyboard would.
void Answer(const std::string& window, const std::string& request) {
  const std::vector<std::string> words = text::Split(request, ' ');
  const auto pointer = [&](std::vector<std::string> then) {
    std::vector<std::string> arguments = {"mousemove", "--window", window, words.at(1), words.at(2)};
    arguments.insert(arguments.end(), then.begin(), then.end());
    VirtualDisplay::Xdotool(arguments);
  };
  const std::string& action = words.at(0);
  if (action == "click") return pointer({"click", "1"});
  if (action == "press") return pointer({"mousedown", "1"});
  if (action == "move") return pointer({});
  if (action == "release") return pointer({"mouseup", "1"});
  if (action == "key") return static_cast<void>(VirtualDisplay::Xdotool({"key", words.at(1)}));
  if (action == "type") return static_cast<void>(VirtualDisplay::Xdotool({"type", "--", request.substr(5)}));
  Fail("The autopilot asks for {}", request);
}

// Every click, drag and key of the player reaches the game as X input, through its window and the ordinary input path.
TEST(SampleInAWindow, PlaysThroughRealClicksAndKeys) {
  VirtualDisplay display(kWidth, kHeight);
  const std::string screenshots = KELT_PROGRAMS "/window-screenshots";
  files::RemoveAll(screenshots);
  files::CreateFolder(screenshots);

  AskingGame game(screenshots);
  std::string window;
  std::vector<std::string> passed;
  int answered = 0;
  constexpr std::string_view kRequest = "autopilot: ", kPassed = "passed ";
  while (const std::optional<std::string> line = game.ReadLine()) {
    // As it comes, so that a game that hangs shows how far it got.
    fmt::print(stderr, "{}\n", *line);
    if (line->starts_with(kPassed)) passed.push_back(line->substr(kPassed.size()));
    if (!line->starts_with(kRequest)) continue;
    if (window.empty()) {
      window = text::Trim(VirtualDisplay::Xdotool({"search", "--sync", "--name", "^Kelt$"}));
      VirtualDisplay::Xdotool({"windowfocus", "--sync", window});
    }
    Answer(window, line->substr(kRequest.size()));
    ++answered;
  }
  ASSERT_EQ(game.Wait(), 0);
  EXPECT_THAT(passed, ::testing::ElementsAre("1-update", "2-login", "3-map", "4-walk", "5-chat", "6-skill",
                                             "7-tutorial", "8-bag", "9-restart"));
  EXPECT_GT(answered, 10);
  EXPECT_EQ(files::ListFiles(screenshots).size(), passed.size());
}

}  // namespace
}  // namespace kelt::test
