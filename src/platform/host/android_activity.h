#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/host/java_object.h"

namespace kelt {

/// The application's Android activity, which hosts the channel SDKs and knows the device.
class AndroidActivity {
 public:
  /// Null where there is none.
  static const std::shared_ptr<JavaObject>& current();
  static void SetCurrent(std::shared_ptr<JavaObject> activity);
  /// Throws a JavaError where there is none.
  static std::shared_ptr<JavaObject> Require();

  template <class Result = void, class... Args>
  static Result Call(std::string_view method, const Args&... arguments) {
    return Require()->Call<Result>(method, arguments...);
  }

  /// A class by its full name: its methods and fields are the static ones. Throws a JavaError when there is none.
  static std::shared_ptr<JavaObject> FindClass(std::string_view fullName);
  static void RegisterClass(std::string fullName, std::shared_ptr<JavaObject> statics);

  /// How the activity answers, from any thread: the next frame sends `text` to that method of the named scene object.
  static void PostMessage(std::string objectName, std::string method, std::string text);
};

/// Has the frame deliver the activity's messages. When the client behaves as Android, also supplies a DesktopActivity.
void InstallAndroidActivity();

}  // namespace kelt
