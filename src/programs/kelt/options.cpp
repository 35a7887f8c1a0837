/*
 * Turns the command line into a ClientOptions. Parse cuts the arguments at the first "--": the
 * part before it goes to the parser, which writes straight into the fields bound to its options,
 * and the part after it goes to the game unread. The platform, the size and the default data
 * folder are worked out only after parsing, so a call for help returns before any of them can
 * fail. Other errors leave as exceptions, which main prints before it returns 1.
 */
#include "programs/kelt/options.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <iostream>
#include <limits>

#include "platform/base/crypto.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/text.h"

namespace kelt {
namespace {

// The keys serve twice, as the values that --platform accepts and as the lookup after parsing, so
// a checked name is found there. The default in Parse must stay one of them too.
const std::map<std::string, Platform> kPlatforms{{"windows", Platform::Windows},
                                                 {"android", Platform::Android},
                                                 {"ios", Platform::Ios},
                                                 {"web", Platform::Web},
                                                 {"editor", Platform::Editor}};

ClientOptions::Size ParseSize(const std::string& size) {
  constexpr int kLargest = 8192;
  const std::vector<std::string> sides = text::Split(size, 'x');
  const int width = text::ParseInt(sides.front()).value_or(0);
  const int height = text::ParseInt(sides.back()).value_or(0);
  // "640" splits into one part, which is both front and back, so the count has to be tested as
  // well. A side that is no number has become 0 and fails the lower limit.
  if (sides.size() != 2 || std::min(width, height) < 1 || std::max(width, height) > kLargest) {
    Fail("--size: {} is not WxH with sides from 1 to {}", size, kLargest);
  }
  return {width, height};
}

// One folder for each installed application, among the user's own data.
std::string DefaultDataFolder(const std::string& appFolder) {
  const char* const data = std::getenv("XDG_DATA_HOME");
  const char* const home = std::getenv("HOME");
  if (!data && !home) Fail("there is no home folder; give --data");
  const std::string root = data ? data : paths::Join(home, ".local/share");
  // Hashing the absolute path gives one application the same folder from whichever directory it is
  // started.
  return paths::Join(root, "kelt/" + crypto::Md5Hex(paths::Absolute(appFolder)).substr(0, 12));
}

}  // namespace

std::optional<ClientOptions> ClientOptions::Parse(int argc, char** argv) {
  ClientOptions options;
  Application::Options& application = options.application;
  application.headless = false;
  std::string platform = "windows";
  std::string size;

  CLI::App parser("Plays a game that kelt-tool has built.", "kelt");
  parser.footer("Whatever follows \"--\" is passed to the game as its launch arguments.");
  parser.add_option("APP", application.dataPath, "The application's data folder")->required();
  parser
      .add_option(
          "--data", application.persistentDataPath,
          "Its persistent data folder; by default $XDG_DATA_HOME/kelt/ID, or ~/.local/share/kelt/ID, where ID is "
          "a short hash of APP's absolute path")
      ->type_name("DIR");
  parser.add_flag("--headless", application.headless, "Draw off screen and mix into memory");
  parser.add_option("--platform", platform, "What to behave as")->check(CLI::IsMember(kPlatforms));
  parser.add_option("--size", size, "The screen's size")->type_name("WxH");
  // Each --set takes one value and may be repeated. Otherwise, in "--set A.b=1 game", the option
  // could take "game" too and leave APP missing.
  parser.add_option("--set", options.settings, "Override a setting")
      ->type_name("Class.field=VALUE")
      ->allow_extra_args(false);
  parser.add_option("--frames", options.frames, "Quit after so many frames")
      ->check(CLI::Range(0, std::numeric_limits<int>::max()));
  parser.add_option("--screenshot", options.screenshot, "Save the last frame")->type_name("FILE.png");
  parser.add_flag("--unattended", options.unattended,
                  "Nobody is there to answer: the first error logged, a launcher dialog, or an update that has not "
                  "handed over to the scripts in 60 s ends the client with status 1 and one line that says why");

  char** const end = argv + argc;
  // Without a "--" this equals end, and the parser gets everything.
  char** const divider = std::find(argv, end, std::string_view("--"));
  try {
    parser.parse(static_cast<int>(divider - argv), argv);
  } catch (const CLI::CallForHelp&) {
    std::cout << parser.help();
    return std::nullopt;
  }

  application.platform = kPlatforms.at(platform);
  // The program's name comes first, as in any argv: "kelt game -- -a b" gives the game "kelt",
  // "-a" and "b".
  application.arguments.emplace_back(argv[0]);
  if (divider != end) application.arguments.insert(application.arguments.end(), divider + 1, end);
  // Only now is APP known, from which the folder is derived. With --data, no home folder is
  // needed.
  if (application.persistentDataPath.empty()) application.persistentDataPath = DefaultDataFolder(application.dataPath);
  if (!size.empty()) options.size = ParseSize(size);
  return options;
}

}  // namespace kelt
