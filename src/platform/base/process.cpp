#include "platform/base/process.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <thread>

#include "platform/base/descriptor.h"
#include "platform/base/error.h"

namespace kelt::process {
namespace {

struct Pipe {
  Pipe() {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) Fail("Cannot create a pipe: {}", SystemErrorText());
    readEnd = Descriptor(ends[0]);
    writeEnd = Descriptor(ends[1]);
  }

  Descriptor readEnd;
  Descriptor writeEnd;
};

// Without pipes, the program gets a session of its own and shares our output.
pid_t Spawn(const Command& command, const Pipe* output, const Pipe* errors) {
  std::vector<char*> words{const_cast<char*>(command.program.c_str())};
  for (const std::string& argument : command.arguments) words.push_back(const_cast<char*>(argument.c_str()));
  words.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  if (output) posix_spawn_file_actions_adddup2(&actions, output->writeEnd.get(), STDOUT_FILENO);
  if (errors) posix_spawn_file_actions_adddup2(&actions, errors->writeEnd.get(), STDERR_FILENO);
  posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
  if (!command.workingFolder.empty()) posix_spawn_file_actions_addchdir_np(&actions, command.workingFolder.c_str());

  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t everySignal;
  sigfillset(&everySignal);
  posix_spawnattr_setsigdefault(&attributes, &everySignal);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | (output ? 0 : POSIX_SPAWN_SETSID));

  pid_t id = 0;
  const int error = posix_spawnp(&id, words[0], &actions, &attributes, words.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) Fail("Cannot start {}: {}", command.program, SystemErrorText(error));
  return id;
}

// Both at once: a program blocks when either pipe is full.
void ReadToEnd(const Pipe& output, const Pipe& errors, Result& result) {
  pollfd sources[] = {{output.readEnd.get(), POLLIN}, {errors.readEnd.get(), POLLIN}};
  std::string* texts[] = {&result.output, &result.errors};
  while (sources[0].fd >= 0 || sources[1].fd >= 0) {
    if (poll(sources, 2, -1) < 0) continue;
    for (int i = 0; i < 2; ++i) {
      if (sources[i].revents == 0) continue;
      char block[4096];
      const ssize_t count = TEMP_FAILURE_RETRY(read(sources[i].fd, block, sizeof block));
      if (count > 0) texts[i]->append(block, count);
      if (count <= 0) sources[i].fd = -1;
    }
  }
}

int WaitFor(pid_t id) {
  int status = 0;
  if (TEMP_FAILURE_RETRY(waitpid(id, &status, 0)) < 0) return -1;
  return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

}  // namespace

Result Run(const Command& command) {
  Pipe output;
  Pipe errors;
  const pid_t id = Spawn(command, &output, &errors);
  output.writeEnd = {};
  errors.writeEnd = {};
  Result result;
  ReadToEnd(output, errors, result);
  result.status = WaitFor(id);
  return result;
}

int StartDetached(const Command& command) {
  const pid_t id = Spawn(command, nullptr, nullptr);
  // A program that nobody waits for would stay in the process table.
  std::thread(WaitFor, id).detach();
  return id;
}

std::vector<std::string> SplitArguments(std::string_view text) {
  std::vector<std::string> words;
  bool inWord = false;
  bool quoted = false;
  for (size_t i = 0; i < text.size(); ++i) {
    if (!quoted && (text[i] == ' ' || text[i] == '\t')) {
      inWord = false;
      continue;
    }
    if (!std::exchange(inWord, true)) words.emplace_back();
    if (text[i] == '"') {
      quoted = !quoted;
    } else {
      words.back() += text.substr(i).starts_with("\\\"") ? text[++i] : text[i];
    }
  }
  return words;
}

int CurrentId() { return getpid(); }

std::string ExecutablePath() {
  char path[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
  if (length < 0) Fail("Cannot find the program's own path: {}", SystemErrorText());
  return std::string(path, length);
}

}  // namespace kelt::process
