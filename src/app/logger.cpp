#include "app/logger.h"

#include <optional>
#include <utility>

#include "app/util/file_tool.h"
#include "platform/base/application.h"
#include "platform/base/date_time.h"
#include "platform/base/log.h"
#include "platform/base/time.h"

namespace kelt {
namespace {

constexpr int64_t kLargestLogFile = 512'000;

struct TimeGaps {
  std::string times;
  int64_t startTime = 0;
  int64_t lastTime = 0;
};

TimeGaps gaps;
std::optional<double> watchStart;

LogKind KindOf(Logger::LogLevel level) {
  if (level == Logger::LogLevel::DEBUG) return LogKind::Log;
  return level == Logger::LogLevel::INFO ? LogKind::Warning : LogKind::Error;
}

}  // namespace

std::atomic<Logger::LogLevel> Logger::level = isDebugBuild() ? LogLevel::DEBUG : LogLevel::ERROR;

void Logger::Write(LogLevel needed, std::string_view text) {
  const LogKind kind = KindOf(needed);
  if (!Passes(needed) || kind < kelt::Log::filter()) return;
  kelt::Log::Write(kind, fmt::format("{}{}{}", log_prefix, getTimestamp(), text));
}

std::string Logger::getTimestamp() { return DateTime::Now().Format(log_dateStr); }

bool Logger::isDebugBuild() { return Application::isDebugBuild(); }

void Logger::InitLog() {
  static bool _initLoged = false;
  if (std::exchange(_initLoged, true)) return;
  for (const char* kind : {"Warning", "Error", "Exception", "Assert"}) {
    const std::string path = fmt::format("{}/log/{}", Application::persistentDataPath(), kind);
    if (FileTool::GetFileSize(path) > kLargestLogFile) FileTool::DeleteFile(path);
  }
}

int64_t Logger::SetTimeGap(std::string_view dec) {
  const int64_t now = DateTime::UnixMilliseconds();
  const int64_t gap = now - gaps.lastTime;
  if (gaps.lastTime == 0) {
    gaps.startTime = now;
  } else {
    gaps.times += fmt::format("{}:{},", dec, gap);
  }
  gaps.lastTime = now;
  return gap;
}

std::string Logger::GetTimes() {
  const TimeGaps taken = std::exchange(gaps, {});
  const int64_t now = DateTime::UnixMilliseconds();
  return fmt::format("{},startTime={},endTime={},useSumTime:{}", taken.times, taken.startTime, now,
                     now - taken.startTime);
}

void Logger::TimesShow() { LogWarning(GetTimes()); }

void Logger::Watch() { watchStart = Time::realtimeSinceStartup(); }

int Logger::useTime() { return watchStart ? static_cast<int>((Time::realtimeSinceStartup() - *watchStart) * 1000) : 0; }

}  // namespace kelt
