#include "sdk/adapters/android/vaskor_adapters.h"

#include "platform/base/json.h"

namespace kelt {

void VaskorAdapter::GetExitPanel() {
  Announce("GetExitPanel");
  DoExit();
}

void PomrekSDKHelper::SubmitExtraData(const std::string& data, int type) {
  Json::Parse(data);
  VaskorAdapter::SubmitExtraData(data, type);
}

void PomrekSDKHelper::SubmitEvent(int /*type*/, const std::string& data) {
  const Json::Members members = Json::Parse(data).AsObject();
  event_dic.clear();
  event_list.clear();
  for (const auto& [key, value] : members) event_dic[key] = value.ToText();
}

}  // namespace kelt
