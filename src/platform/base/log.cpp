/*
 * Passes each message through a severity filter, then to standard error and the sinks under one
 * lock, and last to the main-thread event. Formatted messages and exceptions all end in Write,
 * which builds the message once and hands the same object to both stages. The event is raised
 * after the lock is released, so its listeners may log, whereas a sink runs with the lock held.
 */
#include "platform/base/log.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <vector>

#include "platform/base/application.h"
#include "platform/base/event.h"

namespace kelt {
namespace {

std::atomic<LogKind> leastKind = LogKind::Log;

struct Output {
  std::mutex mutex;
  std::vector<std::pair<const void*, std::function<void(const LogMessage&)>>> sinks;
};

// Never destroyed: workers and static destructors may log while the process ends.
Output& TheOutput() {
  static auto* output = new Output;
  return *output;
}

// The labels follow the order of LogKind, so a new kind needs its label at the same position.
std::string_view Label(LogKind kind) {
  constexpr std::string_view kLabels[] = {"log", "warning", "assert", "error", "exception"};
  return kLabels[static_cast<int>(kind)];
}

void Emit(const LogMessage& message) {
  const std::string lines =
      fmt::format("[{}] {}{}{}\n", Label(message.kind), message.text, message.stack.empty() ? "" : "\n", message.stack);
  Output& output = TheOutput();
  // The text is built before locking, so threads wait only for the output itself. The mutex is not
  // recursive: a sink must not add or remove sinks either.
  const std::lock_guard lock(output.mutex);
  std::fwrite(lines.data(), 1, lines.size(), stderr);
  for (const auto& [key, sink] : output.sinks) sink(message);
}

void RaiseOnMainThread(const LogMessage& message) {
  // A plain bool is enough, because other threads return before they read it.
  static bool raising = false;
  if (!Application::IsMainThread() || raising) return;
  raising = true;
  Log::messageLogged()(message);
  raising = false;
}

}  // namespace

void Log::Exception(const std::exception& exception) {
  const std::string_view text = exception.what();
  // Without a line break, lineEnd is npos and the first substr takes the whole text.
  const size_t lineEnd = text.find('\n');
  Write(LogKind::Exception, text.substr(0, lineEnd), lineEnd == text.npos ? "" : text.substr(lineEnd + 1));
}

void Log::Write(LogKind kind, std::string_view text, std::string_view stack) {
  if (kind < filter()) return;
  const LogMessage message{std::string(text), std::string(stack), kind};
  Emit(message);
  RaiseOnMainThread(message);
}

void Log::WriteFormatted(LogKind kind, fmt::string_view format, fmt::format_args args) {
  if (kind >= filter()) Write(kind, fmt::vformat(format, args));
}

LogKind Log::filter() { return leastKind; }
void Log::SetFilter(LogKind kind) { leastKind = kind; }

Event<const LogMessage&>& Log::messageLogged() {
  static auto* event = new Event<const LogMessage&>;
  return *event;
}

void Log::AddSink(const void* key, std::function<void(const LogMessage&)> sink) {
  const std::lock_guard lock(TheOutput().mutex);
  TheOutput().sinks.emplace_back(key, std::move(sink));
}

void Log::RemoveSink(const void* key) {
  const std::lock_guard lock(TheOutput().mutex);
  // Drops every sink under this key. Once the lock is gained, no sink is running, so the owner may
  // be destroyed after this returns.
  std::erase_if(TheOutput().sinks, [key](const auto& entry) { return entry.first == key; });
}

}  // namespace kelt
