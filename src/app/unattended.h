#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kelt {

/// A run that nobody watches, such as a script that plays the game on a build machine. Whatever would wait for a
/// person there ends the client instead, with status 1 and one line that says why: the first error logged (a Lua
/// error included), a launcher dialog, or an update that has not handed over to the scripts within `kStartBound`
/// seconds. The scripts bound their own stages.
class Unattended {
 public:
  static constexpr int kStartBound = 60;

  /// From the start of the run. Any thread.
  static void Watch();
  static bool watching();
  /// Ends the run for `reason`, of which only the first line is kept. Only the first reason holds, and none once the
  /// run has been asked to end. Any thread.
  static void Stop(std::string_view reason);
  /// Called when the scripts start, which ends the bound on the update.
  static void ScriptsStarted();
  /// Why the run was ended, if it was.
  static std::optional<std::string> reason();
};

}  // namespace kelt
