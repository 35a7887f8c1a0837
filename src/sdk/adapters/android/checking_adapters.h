#pragma once

#include "sdk/adapters/android/direct_adapter.h"

namespace kelt {

/// A direct adapter that refuses orders and role reports that are not JSON.
class CheckingAdapter : public DirectAdapter {
 public:
  void SubmitExtraData(const std::string& data, int type) override { SendCheckedReport(data, type); }
  void Mmai(const std::string& mmaiData) override { SendCheckedOrder(mmaiData); }
  void ShowAccountCenter() override { Call("ShowAccountCenter"); }
};

class MelvAndSDKHelper final : public CheckingAdapter {};
class MelvBelzorAndSDKHelper final : public CheckingAdapter {};

class SemrikSDKHelper final : public CheckingAdapter {
 public:
  std::string GetUserId() override { return std::to_string(Call<int>("GetUserId")); }
};

}  // namespace kelt
