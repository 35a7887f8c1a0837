#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/log.h"

namespace kelt::test {

/// Records what any thread logs while it lives.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();

  std::vector<LogMessage> messages() const;
  /// The texts of one kind.
  std::vector<std::string> texts(LogKind kind) const;
  /// The texts of asserts, errors and exceptions.
  std::vector<std::string> errors() const;
  /// Every text, one to a line.
  std::string text() const;

  /// The messages whose text or stack holds `part`.
  int Count(std::string_view part) const;
  bool Contains(std::string_view part) const { return Count(part) > 0; }
  bool Contains(LogKind kind, std::string_view part) const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<LogMessage> messages_;
};

}  // namespace kelt::test
