#pragma once

#include <string_view>

namespace kelt {

/// The binding's own remarks, such as a missing function. They go to the engine log while `useLog` is on.
class BindingLog {
 public:
  static inline bool useLog = true;

  static void Write(std::string_view text);
};

}  // namespace kelt
