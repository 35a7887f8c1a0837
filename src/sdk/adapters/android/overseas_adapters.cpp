#include "sdk/adapters/android/overseas_adapters.h"

namespace kelt {
namespace {

std::string LogText(std::string_view operation) { return fmt::format("AndSDKParent.{}() e.Message:", operation); }

}  // namespace

void OverseasAdapter::DoExit() {
  Guard(LogText("DoExit"), [&] { AskToExit(); });
}

int OverseasAdapter::IsSupportSwitchLogin() {
  return Guard(LogText("IsSupportSwitchLogin"), [&] { return ProbeSwitchSupport(); });
}

void OverseasAdapter::SwitchAccount() {
  Guard(LogText("SwitchAccount"), [&] { ProbeAndSwitch(LogKind::Log); });
}

void UpdatingOverseasAdapter::SetCheckAppUpdate() { Try(LogText("SetCheckAppUpdate"), "SetCheckAppUpdate"); }

std::string VnZordelVuskelAndSDKHelper::GetUserId() {
  const auto ask = [&] { return Call<std::string>("GetUserId"); };
  return Guard(LogText("GetUserId"), ask, "0");
}

}  // namespace kelt
