#pragma once

#include <string>

namespace kelt {

/// Where the event upload gets its facts about the device. Device data is empty until the user has agreed to the
/// privacy terms.
class BaseLog {
 public:
  virtual ~BaseLog() = default;

  /// "no network" means offline.
  virtual std::string GetNetWorkState();
  /// A JSON object.
  virtual std::string GetDeviceInfo();
  virtual int GetChannelId();
  virtual void ReStartApp(int /*time*/) {}
  virtual std::string GetMacAddress();
};

/// Asks the activity, and throws when a call fails. Without an activity its texts are empty.
class AndroidLog final : public BaseLog {
 public:
  AndroidLog();

  std::string GetNetWorkState() override;
  std::string GetDeviceInfo() override;
  int GetChannelId() override;
  void ReStartApp(int time) override;
};

class IOSLog final : public BaseLog {};

}  // namespace kelt
