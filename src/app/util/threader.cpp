#include "app/util/threader.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "app/logger.h"
#include "platform/base/log.h"

namespace kelt {

class WorkerThread {
 public:
  void RequestStop() {
    {
      const std::lock_guard lock(mutex_);
      stopRequested_ = true;
    }
    wake_.notify_all();
  }

  bool stopRequested() {
    const std::lock_guard lock(mutex_);
    return stopRequested_;
  }

  bool Sleep(std::chrono::milliseconds duration) {
    std::unique_lock lock(mutex_);
    return !wake_.wait_for(lock, duration, [this] { return stopRequested_; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopRequested_ = false;
};

namespace {

struct Workers {
  std::mutex queueMutex;
  std::shared_ptr<WorkerThread> shared;
  std::vector<WorkItem> waiting;

  std::mutex threadsMutex;
  std::vector<std::shared_ptr<WorkerThread>> threads;
};

// Never destroyed: nothing waits for the threads, so they may outlast `main`.
Workers& workers() {
  static auto* const state = new Workers;
  return *state;
}

thread_local WorkerThread* thisThread = nullptr;

void Launch(std::shared_ptr<WorkerThread> thread, WorkItem item) {
  std::thread([thread = std::move(thread), item = std::move(item)] {
    thisThread = thread.get();
    Guarded([&] { item.Run(); });
    thisThread = nullptr;
  }).detach();
}

// A worker that has been replaced must leave the queue to its successor.
std::vector<WorkItem> TakeWaiting() {
  const std::lock_guard lock(workers().queueMutex);
  return workers().shared.get() == thisThread ? std::exchange(workers().waiting, {}) : std::vector<WorkItem>{};
}

bool RunPass() {
  const std::vector<WorkItem> items = TakeWaiting();
  for (const WorkItem& item : items) {
    if (Threader::StopRequested()) break;
    Guarded([&] { item.Run(); });
  }
  return !items.empty();
}

void RunSharedWorker() {
  while (Threader::Sleep(RunPass() ? Threader::theadSleepFunc : Threader::theadSleepStep)) continue;
}

void StopSharedWorker() {
  // Dropped after the lock is released, since an item's owner may queue work as it dies.
  std::vector<WorkItem> dropped;
  const std::lock_guard lock(workers().queueMutex);
  dropped.swap(workers().waiting);
  if (const auto worker = std::exchange(workers().shared, nullptr)) worker->RequestStop();
}

}  // namespace

void Threader::RunFunc(WorkItem item) {
  Workers& state = workers();
  const std::lock_guard lock(state.queueMutex);
  if (std::ranges::any_of(state.waiting, [&](const WorkItem& other) { return other.SameAs(item); })) return;
  state.waiting.push_back(std::move(item));
  if (state.shared) return;
  const auto worker = std::make_shared<WorkerThread>();
  Launch(worker, RunSharedWorker);
  state.shared = worker;
}

std::shared_ptr<WorkerThread> Threader::RunFunc(WorkItem item, bool aloneThread) {
  if (!aloneThread) {
    RunFunc(std::move(item));
    return nullptr;
  }
  const auto thread = std::make_shared<WorkerThread>();
  {
    const std::lock_guard lock(workers().threadsMutex);
    workers().threads.push_back(thread);
  }
  Launch(thread, std::move(item));
  return thread;
}

void Threader::Remove(const std::shared_ptr<WorkerThread>& thread) {
  Logger::LogWarning("Threader:Remove()");
  const std::lock_guard lock(workers().threadsMutex);
  if (std::erase(workers().threads, thread) > 0) thread->RequestStop();
}

void Threader::Clear() {
  Logger::LogWarning("Threader:Clear()");
  StopSharedWorker();
  const std::lock_guard lock(workers().threadsMutex);
  for (auto& threads = workers().threads; !threads.empty(); threads.pop_back()) threads.back()->RequestStop();
}

bool Threader::StopRequested() { return thisThread && thisThread->stopRequested(); }

bool Threader::Sleep(std::chrono::milliseconds duration) {
  if (thisThread) return thisThread->Sleep(duration);
  std::this_thread::sleep_for(duration);
  return true;
}

}  // namespace kelt
