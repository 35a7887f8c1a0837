/*
 * Holds the current activity and a table of registered classes, and carries messages from other
 * threads to scene objects. PostMessage only queues a message under a lock. Once
 * InstallAndroidActivity has hooked the poll phase, DeliverMessages empties the queue there and
 * calls the receivers. The activity pointer and the class table have no lock, so of this state
 * only the mailbox may be used off the main thread.
 */
#include "platform/host/android_activity.h"

#include <map>
#include <mutex>

#include "platform/base/application.h"
#include "platform/host/desktop_activity.h"
#include "platform/reflect/value.h"
#include "platform/world/frame_loop.h"
#include "platform/world/scene_object.h"

namespace kelt {
namespace {

struct Message {
  std::string objectName;
  std::string method;
  std::string text;
};

struct Mailbox {
  std::mutex mutex;
  std::vector<Message> messages;
};

// Never destroyed: a thread may still post while the process ends.
Mailbox& mailbox() {
  static auto* const box = new Mailbox;
  return *box;
}

std::shared_ptr<JavaObject> currentActivity;
// The transparent comparison lets FindClass look up a string_view without building a string.
std::map<std::string, std::shared_ptr<JavaObject>, std::less<>> classes;

// Swaps the whole queue out under the lock, so that receivers run without it. A receiver that
// posts again would otherwise lock a mutex its own thread holds; its message waits for the next
// delivery instead.
std::vector<Message> TakeMessages() {
  const std::lock_guard lock(mailbox().mutex);
  return std::exchange(mailbox().messages, {});
}

void DeliverMessages() {
  for (const Message& message : TakeMessages()) {
    const Ref<SceneObject> receiver = SceneObject::Find(message.objectName);
    // A missing object or a false result only logs a warning, and the loop goes on to the next
    // message.
    if (!receiver || !receiver->SendMessage(message.method, reflect::Value(message.text))) {
      Log::Warning("The activity's message found no method {} on an object \"{}\"", message.method, message.objectName);
    }
  }
}

}  // namespace

const std::shared_ptr<JavaObject>& AndroidActivity::current() { return currentActivity; }

void AndroidActivity::SetCurrent(std::shared_ptr<JavaObject> activity) { currentActivity = std::move(activity); }

std::shared_ptr<JavaObject> AndroidActivity::Require() {
  if (!currentActivity) throw JavaError(JavaError::Kind::NoActivity, "There is no Android activity");
  return currentActivity;
}

std::shared_ptr<JavaObject> AndroidActivity::FindClass(std::string_view fullName) {
  if (const auto found = classes.find(fullName); found != classes.end()) return found->second;
  throw JavaError(JavaError::Kind::NoSuchMethod, fmt::format("No such class: {}", fullName));
}

void AndroidActivity::RegisterClass(std::string fullName, std::shared_ptr<JavaObject> statics) {
  classes.insert_or_assign(std::move(fullName), std::move(statics));
}

void AndroidActivity::PostMessage(std::string objectName, std::string method, std::string text) {
  const std::lock_guard lock(mailbox().mutex);
  mailbox().messages.push_back({std::move(objectName), std::move(method), std::move(text)});
}

void InstallAndroidActivity() {
  Event<>& poll = FrameLoop::On(FramePhase::Poll);
  // The address of currentActivity is only the handler's key. Removing it first makes a repeated
  // call replace the handler instead of adding another.
  poll.Remove(&currentActivity);
  poll.Add(&currentActivity, DeliverMessages);
  // An activity that was set beforehand is kept.
  if (Application::platform() == Platform::Android && !currentActivity) DesktopActivity::Install();
}

}  // namespace kelt
