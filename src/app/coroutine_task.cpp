/*
 * Runs text requests singly or as a chain. ContinueWith requests one task's address, and its
 * answer handler calls that task's callback and then ContinueWith for the next, so at most one
 * request of a chain is under way.
 */
#include "app/coroutine_task.h"

#include "app/logger.h"
#include "platform/base/error.h"
#include "platform/reflect/registry.h"

namespace kelt {

void CoroutineTask::StartTask(const CoroutineTask& currTask) {
  Engine::instance()->StartRequestText(currTask.mUrl, currTask.mCallback);
}

void CoroutineTask::ContinueWith(const Chain& alltask, int currIndex) {
  Logger::Log("CoroutineTask.ContinueWith() currIndex:{},count:{}", currIndex, alltask.size());
  if (currIndex < 0 || currIndex >= std::ssize(alltask))
    Fail("There is no task {} among {}", currIndex, alltask.size());
  // The chain is captured by value, because the answer may come after the caller's list has gone.
  const auto onAnswer = [alltask, currIndex](int status, const std::string& result, const std::string& error) {
    const CoroutineTask& task = alltask[currIndex];
    if (task.mCallback) task.mCallback(status, result, error);
    // Status 1 counts as success. In a chain of three, index 2 ends it whatever the flags say.
    const bool goesOn = status == 1 ? task.mIsContinueWhenSucc : task.mIsContinueWhenFail;
    if (goesOn && currIndex + 1 < std::ssize(alltask)) ContinueWith(alltask, currIndex + 1);
  };
  Engine::instance()->StartRequestText(alltask[currIndex].mUrl, onAnswer);
}

void DescribeCoroutineTask(reflect::Registry& types) {
  types.Class<CoroutineTask>("Assets.Scripts.Basic.CoroutineTask")
      .Internal()
      .Constructor<std::string, Engine::TextCallback, bool, bool>()
      .Field("mUrl", &CoroutineTask::mUrl)
      .Field("mCallback", &CoroutineTask::mCallback)
      .Field("mIsContinueWhenSucc", &CoroutineTask::mIsContinueWhenSucc)
      .Field("mIsContinueWhenFail", &CoroutineTask::mIsContinueWhenFail)
      .Method("StartTask", &CoroutineTask::StartTask)
      .Method("ContinueWith", &CoroutineTask::ContinueWith);
}

}  // namespace kelt
