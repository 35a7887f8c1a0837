#pragma once

#include <functional>

namespace kelt {

/// Runs a stored action, if there is one. It runs as a copy, so that it may replace itself.
template <class Signature, class... Args>
void RunAction(std::function<Signature> action, const Args&... args) {
  if (action) action(args...);
}

}  // namespace kelt
