/*
 * Exercises the runtime services that the rest of the program leans on: logging, time, the
 * machine, child processes, random numbers and an ordered map. Several of them keep state for the
 * whole process and are reached through static functions, so a test here can affect what later
 * ones see.
 */
#include <gmock/gmock.h>

#include <set>
#include <thread>

#include "platform/base/application.h"
#include "platform/base/date_time.h"
#include "platform/base/device.h"
#include "platform/base/error.h"
#include "platform/base/event.h"
#include "platform/base/ordered_map.h"
#include "platform/base/process.h"
#include "platform/base/random.h"
#include "platform/base/time.h"
#include "support/log_capture.h"

namespace kelt::test {
namespace {

using testing::ElementsAre;
using testing::Pair;

TEST(Log, RaisesItsEventForTheMainThreadOnlyAndWithoutEchoes) {
  const LogCapture log;
  std::vector<std::string> heard;
  Log::messageLogged().Add(&heard, [&](const LogMessage& message) {
    heard.push_back(message.text + "|" + message.stack);
    Log::Error("echo");
  });
  Log::SetFilter(LogKind::Warning);
  Log::Info("filtered");
  std::thread([] { Log::Warning("worker"); }).join();
  Guarded([] { Fail("broken\ntrace"); });
  // The handler writes to a local vector, so it has to be removed, by the key it was added with,
  // before the vector goes.
  Log::messageLogged().Remove(&heard);
  EXPECT_THAT(heard, ElementsAre("broken|trace"));
  // The echo reaches the log, but raises no second event. The worker's warning is logged too,
  // though the handler did not hear it.
  EXPECT_EQ(log.text(), "worker\nbroken\necho\n");
}

TEST(Time, ScalesAndCapsTheStepButNotTheUnscaledOne) {
  Time::Freeze();
  const int64_t wallStart = DateTime::UnixMilliseconds();
  Time::SetTimeScale(0.5f);
  Time::Advance(0.25);
  Time::BeginFrame();
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.125f);
  Time::Advance(10);
  Time::BeginFrame();
  // The 10 second step is first capped to a third of a second and then halved by the scale: 0.125
  // + 0.5 / 3.
  EXPECT_FLOAT_EQ(Time::time(), 0.125f + 0.5f / 3);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 10);
  EXPECT_EQ(DateTime::UnixMilliseconds() - wallStart, 10250);
}

TEST(DateTime, FormatsAMoment) {
  const DateTime moment =
      DateTime::Utc(std::chrono::system_clock::time_point(std::chrono::milliseconds(1706735107042)));
  EXPECT_EQ(moment.Format("yyyy-MM-dd HH:mm:ss-fff "), "2024-01-31 21:05:07-042 ");
  EXPECT_EQ(moment.ToText(), "1/31/2024 9:05:07 PM");
}

TEST(Application, TheFirstExitCodeHolds) {
  // Holds only while nothing else in this process has asked to quit.
  EXPECT_FALSE(Application::quitRequested());
  Application::Quit(3);
  Application::Quit();
  EXPECT_EQ(Application::exitCode(), 3);
}

TEST(Device, ReportsTheMachine) {
  EXPECT_GT(Device::facts().systemMemoryMegabytes, 100);
  EXPECT_THAT(Device::networkInterfaces(),
              testing::Contains(testing::Field(&NetworkInterface::ipv4Addresses, testing::Contains("127.0.0.1"))));
}

TEST(Process, PassesArgumentsUntouchedAndReportsTheOutcome) {
  // The shell takes the argument after the script as $0, so it comes back whole only if no shell
  // splits or expands it on the way.
  const auto result = process::Run({"sh", {"-c", "printf %s \"$0\"; pwd >&2; exit 4", "a; $(b) *"}, "/usr"});
  EXPECT_EQ(result.output, "a; $(b) *");
  EXPECT_EQ(result.errors, "/usr\n");
  EXPECT_EQ(result.status, 4);
  EXPECT_THROW(process::StartDetached({"/no/such/program"}), Error);
  EXPECT_THAT(process::SplitArguments(R"( a "b c"d "" \"e)"), ElementsAre("a", "b cd", "", "\"e"));
}

TEST(Random, IntegerRangesLeaveOutTheirEnd) {
  Random random(7);
  std::set<int> up;
  std::set<int> down;
  for (int i = 0; i < 200; ++i) {
    up.insert(random.Range(-1, 2));
    down.insert(random.Range(2, -1));
  }
  EXPECT_THAT(up, ElementsAre(-1, 0, 1));
  EXPECT_THAT(down, ElementsAre(0, 1, 2));
  EXPECT_EQ(random.Range(5, 5), 5);
}

TEST(OrderedMap, KeepsInsertionOrderThroughChangesAndCopies) {
  OrderedMap<std::string, int> map{{"z", 1}, {"a", 2}, {"m", 3}};
  map["z"] = 4;
  map.erase("a");
  // A new value leaves "z" in its place, while "a", erased and added again, goes to the end.
  map["a"] = 5;
  auto copy = map;
  map.clear();
  copy.at("m") = 6;
  EXPECT_THAT(copy, ElementsAre(Pair("z", 4), Pair("m", 6), Pair("a", 5)));
}

}  // namespace
}  // namespace kelt::test
