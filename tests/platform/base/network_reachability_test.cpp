#include <gmock/gmock.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <optional>

#include "platform/base/application.h"
#include "platform/base/text.h"
#include "support/own_namespaces.h"

namespace kelt::test {
namespace {

// Runs `setup` (shell commands) and then `probe` in a child process that has a network namespace of its own, which
// starts with nothing but a loopback device that is down. Gives the probe's result, or nothing, after a failure that
// says why, when the namespace or the setup fails.
std::optional<int> InOwnNetwork(const char* setup, const std::function<int()>& probe) {
  int pipe[2];
  if (::pipe(pipe) != 0) return std::nullopt;
  const pid_t child = fork();
  if (child == 0) {
    ::close(pipe[0]);
    std::string verdict = EnterOwnNamespaces(CLONE_NEWNET);
    if (verdict.empty()) verdict = std::system(setup) == 0 ? std::to_string(probe()) : "the setup failed";
    [[maybe_unused]] const auto written = ::write(pipe[1], verdict.data(), verdict.size());
    _exit(0);
  }
  ::close(pipe[1]);
  std::string verdict(256, '\0');
  const auto read = ::read(pipe[0], verdict.data(), verdict.size());
  verdict.resize(std::max<ssize_t>(read, 0));
  ::close(pipe[0]);
  waitpid(child, nullptr, 0);
  const std::optional<int64_t> number = text::ParseInt64(verdict);
  if (!number) ADD_FAILURE() << setup << ": " << verdict;
  return number ? std::optional<int>(*number) : std::nullopt;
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
    EXPECT_EQ(InOwnNetwork(setup, Measured), static_cast<int>(expected)) << setup;
  }
}

TEST(NetworkReachability, TheApplicationReportsItUntilAScriptSetsIt) {
  const std::optional<int> seen = InOwnNetwork("true", [] {
    const Reachability measured = Application::reachability();
    Application::SetReachability(Reachability::LocalNetwork);
    return static_cast<int>(measured) * 3 + static_cast<int>(Application::reachability());
  });
  EXPECT_EQ(seen, static_cast<int>(Reachability::NotReachable) * 3 + static_cast<int>(Reachability::LocalNetwork));
}

}  // namespace
}  // namespace kelt::test
