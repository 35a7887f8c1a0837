#include "app/event_manager.h"

#include "app/app_test.h"

namespace kelt::test {
namespace {

class EventManagerTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Run(R"(bus, sender, heard = EventManager, {}, ""
      function hear(name) return function(...) heard = heard .. name .. table.concat({...}) .. ";" end end
      function take() local text = heard heard = "" return text end
      bus.Init())");
  }
};

TEST_F(EventManagerTest, ListenersAreKnownByContextNameAndTag) {
  EXPECT_EQ(Show("bus.AddListener(sender, 'e', 'a', hear'a'), bus.AddListener(sender, 'e', 'a', hear'again'),"
                 "bus.AddListener(sender, 'e', 'b', hear'b', true), bus.AddListener(nil, 'e', 'c', hear'c'),"
                 "bus.AddListener(sender, '', 'c', hear'c'), bus.AddListener(sender, 'e', 'c', nil)"),
            "true false true false false false");
  EXPECT_EQ(Show("bus.Trigger(sender, 'e', {1, 2}), bus.Trigger(sender, 'e'), bus.Trigger({}, 'e'), take()"),
            "true true false a12;b12;a;");
  EXPECT_EQ(Show("bus.Dispatch(sender, 'unheard'), bus.RemoveListener(sender, 'e', 'a'), bus.Dispatch(sender, 'e')"),
            "true true false");
}

TEST_F(EventManagerTest, AScriptMayDeliverTheQueueItself) {
  Run("bus.AddListener(sender, 'e', 'tag', hear'') bus.Dispatch(sender, 'e', {1})");
  EXPECT_EQ(Show("#take(), bus.Update(), take()"), "0 nil 1;");
  Run("bus.Dispatch(sender, 'e', {2}) bus.instance:Update()");
  EXPECT_EQ(Show("take()"), "2;");
}

TEST_F(EventManagerTest, ChangesDuringATriggerCountFromTheNextOne) {
  Run(R"(bus.AddListener(sender, "e", "first", function()
      bus.RemoveListener(sender, "e", "second")
      bus.AddListener(sender, "e", "third", hear"third")
    end, true)
    bus.AddListener(sender, "e", "second", hear"second")
    bus.Trigger(sender, "e")
    bus.Trigger(sender, "e"))");
  EXPECT_EQ(Show("take()"), "second;third;");
}

TEST_F(EventManagerTest, AnErrorOrTheLimitLeavesTheRestOfTheQueueForTheNextFrame) {
  Run(R"(bus.AddListener(sender, "e", "tag", function(n) assert(n ~= 2) heard = heard .. n end)
    for n = 1, 7 do bus.Dispatch(sender, "e", {n}) end
    bus.instance.LimitQueueProcesing, bus.instance.QueueProcessTime = true, 0.05)");
  for (const char* expected : {"1", "345", "67"}) {
    Step(1, 0.02);
    EXPECT_EQ(Show("take()"), expected);
  }
}

TEST_F(EventManagerTest, TheSweepForgetsTheListenersOfAClosedMachine) {
  Run("bus.AddListener('sender', 'e', 'tag', print) Engine.instance:ReStartGame(false)");
  Step(2);
  EXPECT_FALSE(EventManager::HasListener("sender", "e", "tag"));
  Step(124, 0.25);
  EXPECT_FALSE(EventManager::Dispatch("sender", "e"));
}

}  // namespace
}  // namespace kelt::test
