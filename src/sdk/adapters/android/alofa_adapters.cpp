#include "sdk/adapters/android/alofa_adapters.h"

#include "sdk/reconnect_hold.h"

namespace kelt {

void ALofaAdapter::LeaveAccount(const char* method) {
  HoldReconnectFor([&] { Call(method); });
}

std::string ALofaAdapter::GetGameStr() {
  ReleaseReconnectHold();
  return std::to_string(gameNumber());
}

}  // namespace kelt
