/*
 * Separates a test's namespaces from the machine's in two ways. One unshares them in the calling
 * process and maps its user to root. The other starts the test program again under `unshare`,
 * filtered to the current test, with an environment variable that tells the child to go on instead
 * of starting yet another.
 */
#include "support/own_namespaces.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "platform/base/process.h"

namespace kelt::test {
namespace {

constexpr const char* kInOwnMounts = "KELT_TEST_IN_OWN_MOUNTS";

bool Write(const std::string& path, const std::string& text) {
  std::ofstream file(path);
  return static_cast<bool>(file << text << std::flush);
}

}  // namespace

std::string EnterOwnNamespaces(int kinds) {
  // Read before `unshare`, since an id that is not yet mapped reads as the overflow id afterwards.
  const uid_t uid = geteuid();
  const gid_t gid = getegid();
  if (unshare(CLONE_NEWUSER | kinds) == 0) {
    // The order matters: without privileges, the kernel refuses `gid_map` until `setgroups` is
    // denied.
    const bool mapped = Write("/proc/self/setgroups", "deny") &&
                        Write("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") &&
                        Write("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1");
    return mapped ? "" : "the user namespace's ids cannot be mapped";
  }
  // Saved now, because the second `unshare` overwrites it.
  const int refused = errno;
  if (unshare(kinds) == 0) return "";
  return std::string("no namespace can be made here: ") + strerror(refused);
}

bool RunInOwnMountNamespace() {
  if (std::getenv(kInOwnMounts)) return true;
  const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
  process::Command again{"unshare", {"--mount", "--propagation", "private"}};
  if (geteuid() != 0) again.arguments.insert(again.arguments.begin(), "--map-root-user");
  again.arguments.push_back(process::ExecutablePath());
  again.arguments.push_back(std::string("--gtest_filter=") + test.test_suite_name() + "." + test.name());
  ::setenv(kInOwnMounts, "1", 1);
  const process::Result result = process::Run(again);
  ::unsetenv(kInOwnMounts);
  EXPECT_EQ(result.status, 0) << result.output << result.errors;
  return false;
}

}  // namespace kelt::test
