#pragma once

#include "sdk/adapters/android/store_adapter.h"

namespace kelt {

/// The adapter of one publisher, whose SDK is repackaged for many stores. Its logout holds heartbeat reconnects until
/// the scripts next read the game string.
class ALofaAdapter : public StoreAdapter {
 public:
  void LoginOut() override { LeaveAccount("logout"); }
  void SwitchAccount() override { LeaveAccount("logout"); }
  int IsSupportSwitchLogin() override { return Call<int>("IsSupportSwitchLogin"); }
  std::string GetGameStr() override;

 protected:
  void LeaveAccount(const char* method);

 private:
  /// What the publisher calls this package.
  virtual int gameNumber() const = 0;
};

template <int GameNumber>
class ALofaPackage : public ALofaAdapter {
  int gameNumber() const final { return GameNumber; }
};

class ALofaCSDKHelper final : public ALofaPackage<1926> {};
class ALofaGrondelSDKHelper final : public ALofaPackage<2112> {};
class ALofaQuibrelSDKHelper final : public ALofaPackage<2113> {};
class ALofaPomrekSDKHelper final : public ALofaPackage<2335> {};
class ALofaPavlekSDKHelper final : public ALofaPackage<2435> {};
class ALofaBrevokSDKHelper final : public ALofaPackage<2436> {};
class ALofaSulvorSDKHelper final : public ALofaPackage<2362> {};
class ALofaKavloSDKHelper final : public ALofaPackage<2433> {};
class ALofaMurvioSDKHelper final : public ALofaPackage<2430> {};
class ALofaTrevanolSDKHelper final : public ALofaPackage<2431> {};
class ALofaWurdanSDKHelper final : public ALofaPackage<2432> {};
class ALofaHestovSDKHelper final : public ALofaPackage<2434> {};
class ALofaTessikSDKHelper final : public ALofaPackage<2437> {};
class ALofaFendrakSDKHelper final : public ALofaPackage<2438> {};
class ALofaMurvio1SDKHelper final : public ALofaPackage<2441> {};
class ALofaTrevanol1SDKHelper final : public ALofaPackage<2442> {};
class ALofaWurdan1SDKHelper final : public ALofaPackage<2443> {};
class ALofaRindakSDKHelper final : public ALofaPackage<2440> {};

/// In these packages a failure of the clipboard reaches the script too.
template <int GameNumber>
class ALofaClipboardPackage : public ALofaPackage<GameNumber> {
 public:
  void CopyTextToClipboard(const std::string& text) override { this->Call("CopyTextToClipboard", text); }
};

class ALofaSDKHelper final : public ALofaClipboardPackage<41> {};
class ALofaDSDKHelper final : public ALofaClipboardPackage<68> {};

class ALofaBSDKHelper final : public ALofaClipboardPackage<61> {
 public:
  void ShowAccountCenter() override { Call("ShowAccountCenter"); }
};

class ALofaESDKHelper final : public ALofaClipboardPackage<152> {
 public:
  void SwitchAccount() override { LeaveAccount("switchLogin"); }
};

}  // namespace kelt
