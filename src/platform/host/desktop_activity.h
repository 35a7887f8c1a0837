#pragma once

#include <memory>
#include <string>

#include "platform/host/desktop_object.h"

namespace kelt {

/// The activity of a desktop that behaves as Android. It answers for the network, the device, the package and its
/// files, copies those out and restarts the program. It holds no channel SDK: `Define` adds such methods.
class DesktopActivity final : public DesktopObject {
 public:
  static constexpr std::string_view kPackageName = "com.kelt.game";

  DesktopActivity();
  ~DesktopActivity() override;

  /// Makes a new one the current activity.
  static std::shared_ptr<DesktopActivity> Install();

  /// Sends `text` to the receiver that "initCallBackQuorl" named.
  void Send(std::string text) const;

 private:
  class FileCopy;

  void DefinePackage();
  void DefineCopying();

  std::string receiverObject_;
  std::string receiverMethod_;
  std::shared_ptr<FileCopy> copy_;
};

}  // namespace kelt
