#pragma once

#include <functional>
#include <memory>

#include "platform/world/async_operation.h"

namespace kelt {

/// The asynchronous loads, advanced once a frame by priority until the frame's share of time is spent.
class LoadQueue {
 public:
  /// `advance` is called, from the next frame on, until the operation is done.
  static void Add(std::shared_ptr<AsyncOperation> operation, std::function<void()> advance);
  static void Advance();
  static void Clear();
};

}  // namespace kelt
