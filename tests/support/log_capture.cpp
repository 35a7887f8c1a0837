/*
 * Registers a log sink for the object's lifetime and copies each message into a list under a
 * mutex. The queries work on their own copy of that list, taken through `messages()`, so a logging
 * thread waits only for the copying and never for the filtering. Messages that arrive during a
 * query are left for the next one.
 */
#include "support/log_capture.h"

#include <algorithm>

#include "platform/base/text.h"

namespace kelt::test {
namespace {

bool Holds(const LogMessage& message, std::string_view part) {
  return text::Contains(message.text, part) || text::Contains(message.stack, part);
}

}  // namespace

LogCapture::LogCapture() {
  Log::AddSink(this, [this](const LogMessage& message) {
    const std::lock_guard lock(mutex_);
    messages_.push_back(message);
  });
}

// The sink holds `this`, so it has to go before the list and the mutex do. The pointer is also the
// key under which it was added.
LogCapture::~LogCapture() { Log::RemoveSink(this); }

std::vector<LogMessage> LogCapture::messages() const {
  const std::lock_guard lock(mutex_);
  return messages_;
}

std::vector<std::string> LogCapture::texts(LogKind kind) const {
  std::vector<std::string> texts;
  for (const LogMessage& message : messages()) {
    if (message.kind == kind) texts.push_back(message.text);
  }
  return texts;
}

std::vector<std::string> LogCapture::errors() const {
  std::vector<std::string> texts;
  for (const LogMessage& message : messages()) {
    // Relies on the order of `LogKind`: Assert and whatever is declared after it count.
    if (message.kind >= LogKind::Assert) texts.push_back(message.text);
  }
  return texts;
}

std::string LogCapture::text() const {
  std::string all;
  for (const LogMessage& message : messages()) all += message.text + '\n';
  return all;
}

int LogCapture::Count(std::string_view part) const {
  return std::ranges::count_if(messages(), [&](const LogMessage& message) { return Holds(message, part); });
}

bool LogCapture::Contains(LogKind kind, std::string_view part) const {
  return std::ranges::any_of(messages(),
                             [&](const LogMessage& message) { return message.kind == kind && Holds(message, part); });
}

void LogCapture::Clear() {
  const std::lock_guard lock(mutex_);
  messages_.clear();
}

}  // namespace kelt::test
