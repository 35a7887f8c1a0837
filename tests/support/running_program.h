#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/base/process.h"
#include "support/temp_dir.h"

namespace kelt::test {

/// A program that runs beside the test, and is killed at the end of the scope.
class RunningProgram {
 public:
  explicit RunningProgram(const process::Command& command);
  ~RunningProgram() { Kill(); }

  /// What it has written so far.
  std::string output() const { return folder_.Read("output"); }
  std::string errors() const { return folder_.Read("errors"); }

  bool hasEnded();
  /// With SIGKILL, so that it tidies nothing away. Waits for its end.
  void Kill();

 private:
  TempDir folder_;
  std::optional<int> id_;
};

/// Looks again and again, without running frames; false after a minute.
[[nodiscard]] bool WaitUntil(const std::function<bool()>& condition);

}  // namespace kelt::test
