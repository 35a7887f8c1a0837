#pragma once

#include <string>
#include <vector>

#include "app/engine.h"

namespace kelt {

/// One of a chain of text requests, each of which starts when the one before has answered.
struct CoroutineTask {
  using Chain = std::vector<CoroutineTask>;

  std::string mUrl;
  Engine::TextCallback mCallback;
  bool mIsContinueWhenSucc = false;
  bool mIsContinueWhenFail = false;

  static void StartTask(const CoroutineTask& currTask);
  /// `currIndex` counts from 0.
  static void ContinueWith(const Chain& alltask, int currIndex);
};

}  // namespace kelt
