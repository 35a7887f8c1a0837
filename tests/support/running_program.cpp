/*
 * Starts a child process with its output going to files, and tracks it by its id. The id is
 * dropped as soon as the child has been waited for, so a later `Kill` cannot hit a stranger that
 * was given the same number.
 */
#include "support/running_program.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <thread>

#include "platform/base/error.h"

namespace kelt::test {

RunningProgram::RunningProgram(const process::Command& command) {
  const std::string output = folder_.Write("output", ""), errors = folder_.Write("errors", "");
  // Built before the fork: in a child of a threaded process, allocating memory could deadlock.
  std::vector<char*> words{const_cast<char*>(command.program.c_str())};
  for (const std::string& argument : command.arguments) words.push_back(const_cast<char*>(argument.c_str()));
  words.push_back(nullptr);

  const pid_t id = fork();
  if (id < 0) Fail("Cannot fork");
  if (id == 0) {
    // It must not outlive a test that crashes.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // Opened without O_CREAT, which is why both files were written empty above.
    dup2(open(output.c_str(), O_WRONLY), STDOUT_FILENO);
    dup2(open(errors.c_str(), O_WRONLY), STDERR_FILENO);
    closefrom(STDERR_FILENO + 1);
    execvp(words[0], words.data());
    _exit(127);
  }
  id_ = id;
}

bool RunningProgram::hasEnded() {
  // Zero means still running; the child's id or an error both end the tracking.
  if (id_ && waitpid(*id_, nullptr, WNOHANG) != 0) id_.reset();
  return !id_;
}

void RunningProgram::Kill() {
  if (!id_) return;
  kill(*id_, SIGKILL);
  waitpid(*id_, nullptr, 0);
  id_.reset();
}

bool WaitUntil(const std::function<bool()>& condition) {
  using namespace std::chrono_literals;
  const auto deadline = std::chrono::steady_clock::now() + 60s;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

}  // namespace kelt::test
