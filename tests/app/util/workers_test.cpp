#include <gtest/gtest.h>

#include <future>
#include <latch>

#include "app/util/object_pool.h"
#include "app/util/threader.h"
#include "platform/base/error.h"

namespace kelt::test {
namespace {

/// Keeps the shared worker inside an item until it is released.
class Blocker {
 public:
  Blocker() {
    Threader::RunFunc([state = state_] {
      state->entered.count_down();
      state->released.wait();
    });
    state_->entered.wait();
  }
  void Release() { state_->released.count_down(); }

 private:
  struct State {
    std::latch entered{1}, released{1};
  };
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

void WaitForWorker() { Blocker().Release(); }

struct Counter : IClear {
  void Count() { ++value; }
  void CountTen() { value += 10; }
  void Clear() override { value = 0; }
  int value = 0;
};

TEST(ThreaderTest, AnEqualItemWaitsOnlyOnceAndAFailureEndsOnlyItself) {
  const auto first = std::make_shared<Counter>(), second = std::make_shared<Counter>();
  Blocker blocker;
  Threader::RunFunc([] { Fail("broken"); });
  for (int i = 0; i < 2; ++i) {
    Threader::RunFunc({first, &Counter::Count});
    Threader::RunFunc({first, &Counter::CountTen});
    Threader::RunFunc({second, &Counter::Count});
  }
  blocker.Release();
  WaitForWorker();
  EXPECT_EQ(first->value, 11);
  EXPECT_EQ(second->value, 1);
}

TEST(ThreaderTest, ClearingNeverWaitsDropsTheQueueAndWakesSleepers) {
  const auto dropped = std::make_shared<Counter>();
  const auto slept = std::make_shared<std::promise<bool>>();
  std::future<bool> sleptThrough = slept->get_future();
  Threader::RunFunc([slept] { slept->set_value(Threader::Sleep(std::chrono::hours(1))); }, true);
  Blocker blocker;
  Threader::RunFunc({dropped, &Counter::Count});

  Threader::Clear();
  EXPECT_FALSE(sleptThrough.get());
  WaitForWorker();
  blocker.Release();
  EXPECT_EQ(dropped.use_count(), 1);
  EXPECT_EQ(dropped->value, 0);
}

TEST(ObjectPoolTest, KeepsEachObjectOnceUpToItsLimitAndHandsOutTheLastFirst) {
  std::vector<std::shared_ptr<Counter>> made;
  for (int i = 0; i < 130; ++i) made.push_back(ObjectPool::GetInstance<Counter>());
  for (const auto& counter : made) {
    counter->value = 5;
    ObjectPool::ReturnInstance(counter);
    ObjectPool::ReturnInstance(counter);
    EXPECT_EQ(counter->value, 0);
  }
  for (int i = 127; i >= 0; --i) ASSERT_EQ(ObjectPool::GetInstance<Counter>(), made[i]);
  EXPECT_EQ(ObjectPool::GetInstance<Counter>().use_count(), 1);
}

}  // namespace
}  // namespace kelt::test
