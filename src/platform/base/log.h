#pragma once

#include <fmt/core.h>

#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace kelt {

template <class... Args>
class Event;

/// In order of rising severity.
enum class LogKind { Log, Warning, Assert, Error, Exception };

struct LogMessage {
  std::string text;
  std::string stack;
  LogKind kind = LogKind::Log;
};

/// The engine log, written to standard error. Any thread may write; a filtered message is never formatted.
class Log {
 public:
  template <class... Args>
  static void Info(fmt::format_string<Args...> format, Args&&... args) {
    WriteFormatted(LogKind::Log, format, fmt::make_format_args(args...));
  }
  template <class... Args>
  static void Warning(fmt::format_string<Args...> format, Args&&... args) {
    WriteFormatted(LogKind::Warning, format, fmt::make_format_args(args...));
  }
  template <class... Args>
  static void Error(fmt::format_string<Args...> format, Args&&... args) {
    WriteFormatted(LogKind::Error, format, fmt::make_format_args(args...));
  }

  /// The first line of the exception's text is the message; further lines, such as a Lua trace, are its stack.
  static void Exception(const std::exception& exception);
  static void Write(LogKind kind, std::string_view text, std::string_view stack = {});

  /// The least severe kind that passes.
  static LogKind filter();
  static void SetFilter(LogKind kind);

  /// Raised for the messages written on the main thread, except those that its own listeners write.
  static Event<const LogMessage&>& messageLogged();

  /// A sink sees the messages of every thread, one at a time and on the writer's thread. It must not log.
  static void AddSink(const void* key, std::function<void(const LogMessage&)> sink);
  static void RemoveSink(const void* key);

 private:
  static void WriteFormatted(LogKind kind, fmt::string_view format, fmt::format_args args);
};

/// Runs `action`, logging an exception instead of passing it on. False when there was one.
template <class Action>
bool Guarded(Action&& action) {
  try {
    std::forward<Action>(action)();
    return true;
  } catch (const std::exception& exception) {
    Log::Exception(exception);
    return false;
  }
}

}  // namespace kelt
