#include "app/unattended.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "app/logger.h"
#include "platform/base/application.h"
#include "platform/base/log.h"

namespace kelt {
namespace {

struct Watch {
  std::mutex mutex;
  std::condition_variable started;
  bool watching = false;
  bool scriptsStarted = false;
  std::optional<std::string> reason;
};

// Never destroyed: the bound's thread and the log's writers may still use it while the process ends.
Watch& TheWatch() {
  static auto* const watch = new Watch;
  return *watch;
}

// The framework's log lines begin with a stamp, which the line that ends the run does without.
std::string_view WithoutStamp(std::string_view text) {
  if (!text.starts_with(Logger::log_prefix)) return text;
  return text.substr(std::min(text.size(), Logger::log_prefix.size() + Logger::log_dateStr.size()));
}

void AwaitTheScripts() {
  Watch& watch = TheWatch();
  std::unique_lock lock(watch.mutex);
  if (watch.started.wait_for(lock, std::chrono::seconds(Unattended::kStartBound),
                             [&] { return watch.scriptsStarted; })) {
    return;
  }
  lock.unlock();
  Unattended::Stop(fmt::format("the update has not handed over to the scripts in {} s", Unattended::kStartBound));
}

}  // namespace

void Unattended::Watch() {
  {
    const std::lock_guard lock(TheWatch().mutex);
    if (std::exchange(TheWatch().watching, true)) return;
  }
  Log::AddSink(&TheWatch(), [](const LogMessage& message) {
    if (message.kind >= LogKind::Error) Stop(WithoutStamp(message.text));
  });
  std::thread(AwaitTheScripts).detach();
}

bool Unattended::watching() {
  const std::lock_guard lock(TheWatch().mutex);
  return TheWatch().watching;
}

void Unattended::Stop(std::string_view reason) {
  {
    const std::lock_guard lock(TheWatch().mutex);
    // A run that has already ended by itself keeps its own status, whatever its tear-down logs.
    if (!TheWatch().watching || TheWatch().reason || Application::quitRequested()) return;
    TheWatch().reason = std::string(reason.substr(0, reason.find('\n')));
  }
  Application::Quit(1);
}

void Unattended::ScriptsStarted() {
  const std::lock_guard lock(TheWatch().mutex);
  TheWatch().scriptsStarted = true;
  TheWatch().started.notify_all();
}

std::optional<std::string> Unattended::reason() {
  const std::lock_guard lock(TheWatch().mutex);
  return TheWatch().reason;
}

}  // namespace kelt
