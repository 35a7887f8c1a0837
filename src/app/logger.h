#pragma once

#include <fmt/core.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/world/component.h"

namespace kelt {

/// The framework's log: "Logger ", the local time and the text, passed to the engine log when `level` allows. Any
/// thread may write. A text alone is written as it stands; with arguments it is a format, filled only when it passes.
class Logger final : public Component {
 public:
  enum class LogLevel { OFF = 1, FATAL, ERROR, INFO, DEBUG };

  static constexpr std::string_view log_prefix = "Logger ";
  static constexpr std::string_view log_dateStr = "HH:mm:ss-fff ";

  static std::atomic<LogLevel> level;

  static bool Passes(LogLevel needed) { return level.load(std::memory_order_relaxed) >= needed; }

  static void LogFatal(std::string_view text) { Write(LogLevel::FATAL, text); }
  static void LogError(std::string_view text) { Write(LogLevel::ERROR, text); }
  static void LogWarning(std::string_view text) { Write(LogLevel::INFO, text); }
  static void Log(std::string_view text) { Write(LogLevel::DEBUG, text); }

  template <class First, class... Rest>
  static void LogFatal(fmt::format_string<First, Rest...> format, First&& first, Rest&&... rest) {
    WriteFormatted(LogLevel::FATAL, format, first, rest...);
  }
  template <class First, class... Rest>
  static void LogError(fmt::format_string<First, Rest...> format, First&& first, Rest&&... rest) {
    WriteFormatted(LogLevel::ERROR, format, first, rest...);
  }
  template <class First, class... Rest>
  static void LogWarning(fmt::format_string<First, Rest...> format, First&& first, Rest&&... rest) {
    WriteFormatted(LogLevel::INFO, format, first, rest...);
  }
  template <class First, class... Rest>
  static void Log(fmt::format_string<First, Rest...> format, First&& first, Rest&&... rest) {
    WriteFormatted(LogLevel::DEBUG, format, first, rest...);
  }

  static void Write(LogLevel needed, std::string_view text);

  /// The local time in the form `log_dateStr`.
  static std::string getTimestamp();
  static bool isDebugBuild();
  /// Once in a process, deletes the per-kind log files that have grown too large. Adding the component does this.
  static void InitLog();

  // Timing for scripts, in milliseconds. Main thread only.

  /// Notes, under `dec`, the time since the last call, and returns it.
  static int64_t SetTimeGap(std::string_view dec);
  /// Reports the noted gaps and starts afresh.
  static std::string GetTimes();
  static void TimesShow();
  /// Restarts the stopwatch that `useTime` reads.
  static void Watch();
  static int useTime();

 private:
  void OnCreate() override { InitLog(); }

  template <class... Args>
  static void WriteFormatted(LogLevel needed, fmt::string_view format, const Args&... args) {
    if (Passes(needed)) Write(needed, fmt::vformat(format, fmt::make_format_args(args...)));
  }
};

}  // namespace kelt
