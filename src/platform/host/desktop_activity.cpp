/*
 * Answers by name the calls a game makes to its Android activity, using the desktop's own network,
 * device, file and process functions. The constructor fills the method table inherited from
 * DesktopObject, and Install makes the object current. Send passes its text through
 * AndroidActivity's queue to the receiver that was stored last. Folder copies run on a detached
 * thread that shares a FileCopy with the activity; progress, outcome and cancellation all pass
 * through that object.
 */
#include "platform/host/desktop_activity.h"

#include <atomic>
#include <mutex>
#include <thread>

#include "platform/base/application.h"
#include "platform/base/device.h"
#include "platform/base/files.h"
#include "platform/base/json.h"
#include "platform/base/process.h"
#include "platform/base/text.h"
#include "platform/host/android_activity.h"
#include "platform/world/frame_loop.h"

namespace kelt {
namespace {

using Arguments = JavaValue::Array;

// A missing argument is reported as NoSuchMethod, the kind that As also throws for a wrong type,
// so callers see one failure for any mismatch. Surplus arguments are ignored.
template <class T>
T Argument(const Arguments& arguments, size_t index) {
  if (index >= arguments.size()) throw JavaError(JavaError::Kind::NoSuchMethod, "Too few arguments");
  return arguments[index].As<T>();
}

JavaValue NetworkState(const Arguments&) {
  if (Application::reachability() == Reachability::NotReachable) return "no network";
  return Application::reachability() == Reachability::LocalNetwork ? "wifi" : "mobile";
}

// The first interface that is not loopback and has an address wins. With none the text is empty,
// and DevicesInfo still sends the key.
std::string MacAddress() {
  for (const NetworkInterface& network : Device::networkInterfaces()) {
    if (network.kind != NetworkInterface::Kind::Loopback && !network.physicalAddress.empty()) {
      return network.physicalAddress;
    }
  }
  return {};
}

JavaValue DevicesInfo(const Arguments&) {
  constexpr int kAndroidGroup = 1;
  const DeviceFacts device = Device::facts();
  return Json::Object({{"udid", device.uniqueIdentifier},
                       {"device_model", device.model},
                       {"os_ver", device.operatingSystem},
                       {"group_id", kAndroidGroup},
                       {"mac_addr", MacAddress()},
                       {"os_name", "android"}})
      .Dump();
}

// The new process starts when this one has saved its state, so the delay that phones need for that is not used.
JavaValue Restart(const Arguments& arguments) {
  // The value is dropped, but reading it still rejects a call whose first argument is not an int.
  Argument<int>(arguments, 0);
  const std::vector<std::string>& words = Application::arguments();
  if (words.empty()) Fail("The program does not know how it was started");
  // The first word is the program and the rest are its arguments. The handler below captures the
  // command by value, since it runs long after this call has returned.
  const process::Command command{words.front(), {words.begin() + 1, words.end()}};
  // The address of the argument list is the handler's key. Removing it first lets a second request
  // replace the first, so that one process is started and not two.
  FrameLoop::shutDown().Remove(&words);
  FrameLoop::shutDown().Add(&words, [command] { process::StartDetached(command); });
  Application::Quit();
  return {};
}

JavaValue AssetExists(const Arguments& arguments) {
  const auto name = Argument<std::string>(arguments, 0);
  // The check on the name comes first, so a name it rejects is never looked up on disk.
  return paths::IsConfined(name) && files::IsFile(paths::Join(Application::streamingAssetsPath(), name));
}

// "1.2.3" is 10203.
int VersionCode() {
  int code = 0;
  for (const std::string& part : text::Split(Application::version(), '.')) {
    // Each part moves the earlier ones up by two decimal places: 1, then 1 * 100 + 2 = 102, then
    // 102 * 100 + 3 = 10203. A part that is no number counts as 0, so "1.x.3" gives 10003. If the
    // int overflows, the whole result is 0.
    if (__builtin_mul_overflow(code, 100, &code) ||
        __builtin_add_overflow(code, text::ParseInt(part).value_or(0), &code)) {
      return 0;
    }
  }
  return code;
}

std::shared_ptr<DesktopObject> ObjectAnswering(std::string method, JavaValue result) {
  auto object = std::make_shared<DesktopObject>();
  object->Answer(std::move(method), std::move(result));
  return object;
}

}  // namespace

/// Copies a folder tree on a thread that co-owns it.
class DesktopActivity::FileCopy {
 public:
  void Run(const std::string& from, const std::string& to) {
    std::string outcome = "ok";
    // An exception that left the thread's function would end the process, so its message becomes
    // the status instead.
    try {
      if (!files::IsFolder(from)) Fail("There is no packaged folder {}", from);
      for (const std::string& name : files::ListFiles(from, files::Depth::Recursive)) {
        // The flag is checked between files: a file already begun is finished, and what was copied
        // stays. The status remains empty after a cancelled run.
        if (cancelled) return;
        files::Copy(paths::Join(from, name), paths::Join(to, name));
        ++copied;
      }
    } catch (const std::exception& failure) {
      outcome = failure.what();
    }
    const std::lock_guard lock(mutex_);
    status_ = std::move(outcome);
  }

  /// Empty while it runs.
  std::string status() {
    const std::lock_guard lock(mutex_);
    return status_;
  }

  // Atomic, since the copying thread and the activity's thread both use these without the mutex.
  std::atomic<int> copied = 0;
  std::atomic<bool> cancelled = false;

 private:
  std::mutex mutex_;
  std::string status_;
};

DesktopActivity::DesktopActivity() : copy_(std::make_shared<FileCopy>()) {
  Define("GetNetworkState", NetworkState);
  Define("GetDevicesInfo", DevicesInfo);
  Define("doRestart", Restart);
  Define("initCallBackQuorl", [this](const Arguments& arguments) {
    receiverObject_ = Argument<std::string>(arguments, 0);
    receiverMethod_ = Argument<std::string>(arguments, 1);
    return JavaValue();
  });
  DefinePackage();
  DefineCopying();
}

// The thread owns a share of the FileCopy and may outlive this object. The flag makes it stop
// before its next file.
DesktopActivity::~DesktopActivity() { copy_->cancelled = true; }

std::shared_ptr<DesktopActivity> DesktopActivity::Install() {
  auto activity = std::make_shared<DesktopActivity>();
  AndroidActivity::SetCurrent(activity);
  return activity;
}

void DesktopActivity::Send(std::string text) const {
  AndroidActivity::PostMessage(receiverObject_, receiverMethod_, std::move(text));
}

void DesktopActivity::DefinePackage() {
  const auto packageInfo = std::make_shared<DesktopObject>();
  packageInfo->SetField("versionCode", VersionCode());
  // Follows the chain of calls on a phone: getPackageManager gives an object whose getPackageInfo
  // gives one with the field versionCode.
  Answer("getPackageManager", ObjectAnswering("getPackageInfo", packageInfo));
  Answer("getApplicationContext", ObjectAnswering("getPackageName", kPackageName));
  Answer("getPackageName", kPackageName);
  Define("isAssetExists", AssetExists);
}

void DesktopActivity::DefineCopying() {
  Define("StartCopy", [this](const Arguments& arguments) {
    // Callers say "And" for the folder "and".
    const std::string folder = text::ToLower(Argument<std::string>(arguments, 0));
    const std::string from = paths::JoinConfined(Application::streamingAssetsPath(), folder);
    const auto to = Argument<std::string>(arguments, 1);
    // The arguments are read before this, so a call that fails on them leaves a running copy
    // alone. The new FileCopy starts with a count of 0 and an empty status, and late writes of the
    // old thread go to the old object.
    copy_->cancelled = true;
    copy_ = std::make_shared<FileCopy>();
    // The thread receives its own shared pointer and copies of both paths, so it needs nothing of
    // this activity.
    std::thread(&FileCopy::Run, copy_, from, to).detach();
    return JavaValue();
  });
  // Both methods read copy_ when called, so they report on the latest copy. Before the first one,
  // they give an empty status and 0.
  Define("GetCopyStatus", [this](const Arguments&) { return copy_->status(); });
  Define("GetCopyNum", [this](const Arguments&) { return copy_->copied.load(); });
}

}  // namespace kelt
