#pragma once

#include "sdk/adapters/android/direct_adapter.h"

namespace kelt {

/// A direct adapter for an SDK that also knows the device and the package's metadata. It passes texts on unread.
class StoreAdapter : public DirectAdapter {
 public:
  void DoExit() override;
  /// The edition's own channel id when it has one.
  int GetSubChannelId() override;

  void SubmitExtraData(const std::string& data, int type) override { Call("SubmitExtraData", data, type); }
  void Mmai(const std::string& mmaiData) override { Call("Mmai", mmaiData); }
  /// Of a purchase's two success actions, only the facade's runs.
  void MmaiSuccess(const std::string& /*data*/) override {}
  void KickOff() override { Call("kickOff"); }
  int GetGameId() override { return Call<int>("GetGameId"); }
  std::string GetDeviceId() override { return Call<std::string>("GetDeviceId"); }
  std::string GetIdentifyId() override { return Call<std::string>("GetIdentifyId"); }
  std::string GetMeta(const std::string& key) override { return Call<std::string>("GetMetaString", key); }
};

}  // namespace kelt
