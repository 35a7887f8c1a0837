// Each test of Kelt runs in a process of its own under CTest, and a test may leave state behind for the next (the frame
// loop's handlers, loaded shaders, servers' addresses). So a test program that is run by hand with more than one test
// selected lists them, runs each in a child process of its own, a few at a time, and reports as CTest would.
// Each child has the time that CTest gives a test. KELT_TEST_IN_PROCESS=1 runs them all in this process instead, for a
// debugger.

#include <fmt/core.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <mutex>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/base/process.h"

namespace {

constexpr const char* kInProcess = "KELT_TEST_IN_PROCESS";
// As long as CTest gives a test, and the exit status that the timeout command gives when it ends one.
constexpr const char* kTimeLimit = "180";
constexpr int kTimedOut = 124;

bool RunsInProcess(const std::vector<std::string>& arguments) {
  const char* inProcess = std::getenv(kInProcess);
  if (inProcess && std::string_view(inProcess) == "1") return true;
  // A single test named in full, as CTest runs them, needs no listing.
  const bool namesOneTest = std::ranges::any_of(arguments, [](std::string_view argument) {
    constexpr std::string_view kFilter = "--gtest_filter=";
    return argument.starts_with(kFilter) && argument.find_first_of("*?:-", kFilter.size()) == std::string_view::npos;
  });
  // A listing, and the flags that only make sense in one process, are left to the test framework.
  return namesOneTest || std::ranges::any_of(arguments, [](std::string_view argument) {
           return argument.starts_with("--gtest_list_tests") || argument.starts_with("--gtest_repeat") ||
                  argument.starts_with("--gtest_shuffle") || argument.starts_with("--gtest_output");
         });
}

// Gives "Suite.Test" for each test that the arguments select, in the order the framework would run them.
std::vector<std::string> SelectedTests(const std::vector<std::string>& arguments) {
  kelt::process::Command listing{kelt::process::ExecutablePath(), arguments};
  listing.arguments.push_back("--gtest_list_tests");
  const kelt::process::Result listed = kelt::process::Run(listing);
  std::vector<std::string> tests;
  std::istringstream lines(listed.output);
  std::string line, suite;
  while (std::getline(lines, line)) {
    const std::string name = line.substr(0, line.find("  #"));
    if (name.empty()) continue;
    if (name[0] != ' ') {
      suite = name;
    } else {
      tests.push_back(suite + name.substr(name.find_first_not_of(' ')));
    }
  }
  return tests;
}

struct Outcome {
  std::string test;
  bool passed = false;
  bool skipped = false;
  std::string output;
  double seconds = 0;
};

Outcome RunAlone(const std::string& test, std::vector<std::string> arguments) {
  std::erase_if(arguments, [](std::string_view argument) { return argument.starts_with("--gtest_filter"); });
  arguments.push_back("--gtest_filter=" + test);
  const auto start = std::chrono::steady_clock::now();
  arguments.insert(arguments.begin(), {"--kill-after=5", kTimeLimit, kelt::process::ExecutablePath()});
  const kelt::process::Result result = kelt::process::Run({"timeout", arguments});
  Outcome outcome{.test = test, .passed = result.status == 0, .output = result.output + result.errors};
  if (result.status == kTimedOut) outcome.output += fmt::format("Timed out after {} s\n", kTimeLimit);
  outcome.skipped = outcome.passed && result.output.find("[  SKIPPED ]") != std::string::npos;
  outcome.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return outcome;
}

int RunEachAlone(const std::vector<std::string>& arguments, const std::vector<std::string>& tests) {
  std::vector<Outcome> outcomes(tests.size());
  std::atomic<std::size_t> next = 0;
  std::mutex printing;
  const auto work = [&] {
    for (std::size_t i; (i = next++) < tests.size();) {
      outcomes[i] = RunAlone(tests[i], arguments);
      const std::lock_guard lock(printing);
      const Outcome& outcome = outcomes[i];
      std::cout << (outcome.passed ? (outcome.skipped ? "[  SKIPPED ] " : "[       OK ] ") : "[  FAILED  ] ")
                << outcome.test << " (" << static_cast<int>(outcome.seconds * 1000) << " ms)\n";
      if (!outcome.passed) std::cout << outcome.output << '\n';
      std::cout.flush();
    }
  };
  const unsigned workers = std::clamp(std::thread::hardware_concurrency() / 2, 1u, 8u);
  std::vector<std::jthread> threads;
  for (unsigned i = 0; i < std::min<std::size_t>(workers, tests.size()); ++i) threads.emplace_back(work);
  threads.clear();

  const auto failed = std::ranges::count_if(outcomes, [](const Outcome& outcome) { return !outcome.passed; });
  const auto skipped = std::ranges::count_if(outcomes, [](const Outcome& outcome) { return outcome.skipped; });
  for (const Outcome& outcome : outcomes) {
    if (!outcome.passed) std::cout << "Failed: " << outcome.test << '\n';
  }
  std::cout << outcomes.size() - failed - skipped << " passed, " << failed << " failed";
  if (skipped) std::cout << ", " << skipped << " skipped";
  std::cout << std::endl;
  return failed ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  if (!RunsInProcess(arguments)) {
    ::setenv(kInProcess, "1", 1);
    const std::vector<std::string> tests = SelectedTests(arguments);
    if (tests.size() > 1) return RunEachAlone(arguments, tests);
  }
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
