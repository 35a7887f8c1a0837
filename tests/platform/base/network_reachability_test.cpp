#include <gmock/gmock.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <optional>

#include "platform/base/application.h"

namespace kelt::test {
namespace {

// Runs `setup` (shell commands) and then `probe` in a child process that has a network namespace of its own, which
// starts with nothing but a loopback device that is down. Gives the probe's result, or nothing where this process
// may not make namespaces.
std::optional<int> InOwnNetwork(const char* setup, const std::function<int()>& probe) {
  int pipe[2];
  if (::pipe(pipe) != 0) return std::nullopt;
  const pid_t child = fork();
  if (child == 0) {
    ::close(pipe[0]);
    char verdict = 'x';
    if (unshare(CLONE_NEWNET) == 0 && std::system(setup) == 0) verdict = static_cast<char>('0' + probe());
    [[maybe_unused]] const auto written = ::write(pipe[1], &verdict, 1);
    _exit(0);
  }
  ::close(pipe[1]);
  char verdict = 'x';
  [[maybe_unused]] const auto read = ::read(pipe[0], &verdict, 1);
  ::close(pipe[0]);
  waitpid(child, nullptr, 0);
  if (verdict == 'x') return std::nullopt;
  return verdict - '0';
}

int Measured() { return static_cast<int>(NetworkReachability::Measure()); }

TEST(NetworkReachability, IsReadFromTheMachinesInterfaces) {
  const struct {
    const char* setup;
    Reachability expected;
  } cases[] = {
      {"true", Reachability::NotReachable},
      {"ip link set lo up", Reachability::NotReachable},
      // 192.0.2.0/24 is kept for examples: nothing is ever sent to it.
      {"ip link add eth7 type veth peer name eth8 && ip addr add 192.0.2.7/24 dev eth7 && ip link set eth8 up && "
       "ip link set eth7 up",
       Reachability::LocalNetwork},
      {"ip link add wwan0 type veth peer name wwan1 && ip addr add 192.0.2.8/24 dev wwan0 && ip link set wwan1 up && "
       "ip link set wwan0 up",
       Reachability::CarrierNetwork},
      // Down, or up without an address.
      {"ip link add eth7 type veth peer name eth8 && ip addr add 192.0.2.7/24 dev eth7", Reachability::NotReachable},
      {"ip link add eth7 type veth peer name eth8 && ip link set eth8 up && ip link set eth7 up",
       Reachability::NotReachable},
  };
  for (const auto& [setup, expected] : cases) {
    const std::optional<int> measured = InOwnNetwork(setup, Measured);
    if (!measured) GTEST_SKIP() << "This process cannot make a network namespace";
    EXPECT_EQ(*measured, static_cast<int>(expected)) << setup;
  }
}

TEST(NetworkReachability, TheApplicationReportsItUntilAScriptSetsIt) {
  const std::optional<int> seen = InOwnNetwork("true", [] {
    const Reachability measured = Application::reachability();
    Application::SetReachability(Reachability::LocalNetwork);
    return static_cast<int>(measured) * 3 + static_cast<int>(Application::reachability());
  });
  if (!seen) GTEST_SKIP() << "This process cannot make a network namespace";
  EXPECT_EQ(*seen, static_cast<int>(Reachability::NotReachable) * 3 + static_cast<int>(Reachability::LocalNetwork));
}

}  // namespace
}  // namespace kelt::test
