/*
 * Supplies the behaviour an adapter has until it overrides it. Purchases, account switches and
 * advertisements are answered by sending the matching message to SDKHelper within the request, so
 * the facade must exist and hold its actions by then. The exit panel's state lives in SDKHelper's
 * static members, shared by the request that opens or closes the panel and the callback that
 * receives it. Calls meant for Java give back empty values.
 */
#include "sdk/sdk_parent.h"

#include <utility>

#include "app/game_config.h"
#include "app/logger.h"
#include "assets/resourcer.h"
#include "platform/base/application.h"
#include "platform/base/log.h"
#include "platform/reflect/class.h"
#include "platform/reflect/value.h"
#include "platform/world/scene_object.h"
#include "sdk/mask_secrets.h"
#include "sdk/platform_data.h"
#include "sdk/run_action.h"
#include "sdk/sdk_helper.h"
#include "update/launcher_ui.h"

namespace kelt {
namespace {

// Runs when the asynchronous load ends. A failed load clears the flag, so the next request tries
// to load again instead of closing a panel that never appeared.
void OnExitPanelLoaded(const Ref<SceneObject>& panel) {
  Logger::Log("SDKParent.GetExitPanel() loaded:{}", static_cast<bool>(panel));
  SDKHelper::exitPanel = panel;
  // Only the panel's own destruction would clear the flag otherwise.
  SDKHelper::showExitPanel = static_cast<bool>(panel);
  if (!panel) return;

  launcher::SetLabel(panel, "trsContent/txt_title", launcher::Text(LanguageId::Notice));
  launcher::SetLabel(panel, "trsContent/txt_label", launcher::Text(LanguageId::ExitGame));
  launcher::SetLabel(panel, "trsContent/btn_cancel/Label", launcher::Text(LanguageId::Cancel));
  launcher::SetLabel(panel, "trsContent/btn_ok/Label", launcher::Text(LanguageId::Confirm));
}

}  // namespace

void SDKParent::OnCreate() {
  Logger::Log("SDKParent.OnCreate()");
  owner().KeepAcrossScenes();
  _InitPlatform();
}

void SDKParent::Start() { Logger::Log("SDKParent.Start()"); }

// Init is virtual, so the derived adapter's set-up runs here. An adapter that replaces OnCreate
// without calling the base has to call this itself.
void SDKParent::_InitPlatform() { Init(name()); }

void SDKParent::Init(const std::string& /*callBackObjectName*/) { Logger::Log("SDKParent.Init()"); }

// Uses the facade without a check, so it may only run once SDKHelper has set its instance.
void SDKParent::_OnMessage(const std::string& message) { SDKHelper::instance()->OnMessage(message); }

void SDKParent::Announce(std::string_view step) const { Log::Warning("{}.{}", GetClass().name(), step); }

PlatformData& SDKParent::edition() { return GameConfig::instance()->platformData(); }

// No value means the key is not handled here, which a caller can tell from an empty answer. The
// default "yes" makes SDKHelper::agreePrivary return true without stored consent.
std::optional<std::string> SDKParent::PrivacyMeta(const std::string& key, const std::string& privacyDefault) {
  if (key == "PrivacyDefault") return privacyDefault;
  if (key == "PrivacyURL") return edition().PrivacyAddress();
  return std::nullopt;
}

void SDKParent::SetCheckAppUpdate() { Logger::Log("SetCheckAppUpdate"); }

void SDKParent::UpdateApp(const std::string& url) { Application::OpenUrl(url); }

void SDKParent::AutoLogin() {
  Logger::Log("SDKParent.AutoLogin()");
  // Calls the facade directly; a "loginFail" message would end in the same method.
  SDKHelper::instance()->LoginFail();
}

void SDKParent::AutoLoginSpecial1() { Logger::Log("SDKParent.AutoLoginSpecial1()"); }

void SDKParent::LoginOut() { Logger::Log("SDKParent.LoginOut()"); }

// Comes back into SDKHelper::_SwitchAccount before this returns, so the action given to
// SwitchLogin must already be stored.
void SDKParent::SwitchAccount() { _OnMessage(SDKHelper::MSG_SWITCH_ACCOUNT); }

void SDKParent::GetExitPanel() {
  // The first request finds false, sets true and loads; the next finds true and destroys the
  // panel. Setting the flag before the load begins keeps a request made meanwhile from starting a
  // second load.
  if (std::exchange(SDKHelper::showExitPanel, true)) return Destroy(SDKHelper::exitPanel);
  Resourcer::GetAsync("MAIN", "UI_ExitPanel", launcher::Layer(), OnExitPanelLoaded, false, LoadPriority::AsyncLow);
}

// These listeners are separate from the actions passed to SDKHelper::Mmai. On a success the facade
// runs this one first.
void SDKParent::SetSdkMmaiCallBack(TextAction onSuccess, TextAction onFailure) {
  _successCallBack = std::move(onSuccess);
  _faildCallBack = std::move(onFailure);
}

// The message has no second part, so the success listener receives an empty text.
void SDKParent::Mmai(const std::string& /*mmaiData*/) { _OnMessage(MSG_MMAI_SUCCESS); }

void SDKParent::MmaiSuccess(const std::string& data) { RunAction(_successCallBack, data); }

void SDKParent::MmaiFaild(const std::string& data) { RunAction(_faildCallBack, data); }

void SDKParent::OnMsgCommonCB(const std::string& data) { RunAction(_msgCommonCB, data); }

// The advertisement's action likewise runs at once, with an empty text.
void SDKParent::CallAD() { _OnMessage(MSG_AD_CALLBACK); }

// A caller that goes through GetCallStringMethodResult gets no value from this answer.
std::string SDKParent::CallStringMethod(const std::string& className, const std::string& methodName,
                                        const std::string& json) {
  Logger::Log("OnMessage:{}{}{}", className, methodName, MaskArgument(methodName, json));
  // Not "exits", the key that the facade and the activity use.
  return R"({"exist":"false"})";
}

// Like the two methods below, returns an empty Value instead of raising an error, so callers have
// to expect one.
reflect::Value SDKParent::GetAndroidJavaClass(const std::string& /*className*/) { return {}; }

reflect::Value SDKParent::CallStaticMethodInJava(const std::string& /*className*/, const std::string& /*method*/,
                                                 const std::vector<std::string>& /*types*/,
                                                 const std::vector<reflect::Value>& /*values*/) {
  return {};
}

reflect::Value SDKParent::GetStaticFieldInJava(const std::string& /*className*/, const std::string& /*field*/) {
  return {};
}

}  // namespace kelt
