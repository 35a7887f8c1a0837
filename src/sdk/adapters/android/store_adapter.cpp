#include "sdk/adapters/android/store_adapter.h"

#include "sdk/platform_data.h"

namespace kelt {

void StoreAdapter::DoExit() {
  Announce("DoExit");
  AskToExit();
}

int StoreAdapter::GetSubChannelId() {
  return edition().channelId > 0 ? edition().channelId : DirectAdapter::GetSubChannelId();
}

}  // namespace kelt
