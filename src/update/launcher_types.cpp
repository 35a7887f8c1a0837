/*
 * Registers the launcher's enums, its three panels and AssetsBehaviour with a reflection registry,
 * so that scripts can reach them by name. DescribeLauncher is the entry point and adds them in
 * that order. A member's entry pairs a quoted name with C++ pointers, and the two are independent:
 * renaming the member leaves the registered name as it was, while changing the quoted name affects
 * whoever looks it up. Two local adapters stand in front of AssetsBehaviour's dialogs to fill in
 * arguments that a script left out.
 */
#include "platform/gfx/textures/texture.h"
#include "platform/gui/controls/button.h"
#include "platform/gui/controls/progress_bar.h"
#include "platform/gui/controls/text_list.h"
#include "platform/gui/widgets/label.h"
#include "platform/gui/widgets/sprite.h"
#include "platform/gui/widgets/texture_widget.h"
#include "platform/reflect/registry.h"
#include "platform/world/scene_object.h"
#include "update/assets_behaviour.h"
#include "update/exit_panel.h"
#include "update/loading_panel.h"
#include "update/log_panel.h"
#include "update/update_types.h"

namespace kelt {
namespace {

// Pointers to members obey access control, so this function can list public members but not
// private ones such as launchTexture or the tap counters. isNormalLoader is a Property because a
// write must pass through SetIsNormalLoader, which also shows or hides three labels. The widgets
// and the settings imgTotal, showTime and triggerNum are Stored, while isLog and isClear, which
// the panel sets at run time after enough taps, are plain Fields.
void DescribePanels(reflect::Registry& types) {
  types.Class<LoadingPanel, Component>("LoadingPanel")
      .Stored("_slider", &LoadingPanel::_slider)
      .Stored("_highLight", &LoadingPanel::_highLight)
      .Stored("_highSprite", &LoadingPanel::_highSprite)
      .Stored("curVersionTip", &LoadingPanel::curVersionTip)
      .Stored("newVersionTip", &LoadingPanel::newVersionTip)
      .Stored("gameTip", &LoadingPanel::gameTip)
      .Stored("version", &LoadingPanel::version)
      .Stored("timeVersion", &LoadingPanel::timeVersion)
      .Stored("newVersion", &LoadingPanel::newVersion)
      .Stored("stateDes", &LoadingPanel::stateDes)
      .Stored("Certificate", &LoadingPanel::Certificate)
      .Stored("bg", &LoadingPanel::bg)
      .Stored("bgNew", &LoadingPanel::bgNew)
      .Stored("uiEffectList", &LoadingPanel::uiEffectList)
      .Stored("imgTotal", &LoadingPanel::imgTotal)
      .Stored("showTime", &LoadingPanel::showTime)
      .Stored("triggerNum", &LoadingPanel::triggerNum)
      .Field("isLog", &LoadingPanel::isLog)
      .Field("isClear", &LoadingPanel::isClear)
      .Property("isNormalLoader", &LoadingPanel::isNormalLoader, &LoadingPanel::SetIsNormalLoader)
      .Method("SetLoading", &LoadingPanel::SetLoading)
      .Method("SetSliderValue", &LoadingPanel::SetSliderValue)
      .Method("SetVersion", &LoadingPanel::SetVersion)
      .Method("SetState", &LoadingPanel::SetState)
      .Method("SetUIEffectEnable", &LoadingPanel::SetUIEffectEnable)
      .Method("StartChangeBg", &LoadingPanel::StartChangeBg)
      .Method("AddClickToCurrVersion", &LoadingPanel::AddClickToCurrVersion)
      .Method("AddClickToLastVersion", &LoadingPanel::AddClickToLastVersion);

  // ExitPanel connects btnOk and btnCancle itself in Start, so its click handlers have no Method
  // entry, unlike those of LogPanel.
  types.Class<ExitPanel, Component>("ExitPanel")
      .Stored("btnOk", &ExitPanel::btnOk)
      .Stored("btnCancle", &ExitPanel::btnCancle)
      .Stored("txtTitle", &ExitPanel::txtTitle)
      .Stored("txtCancel", &ExitPanel::txtCancel)
      .Stored("txtConfirm", &ExitPanel::txtConfirm);

  // LogPanel does not attach its two handlers itself, since the template binds them to its
  // buttons; they are therefore registered by name.
  types.Class<LogPanel, Component>("LogPanel")
      .Stored("btn", &LogPanel::btn)
      .Stored("textList", &LogPanel::textList)
      .Stored("dbPath", &LogPanel::dbPath)
      .Method("_OnBtnClick", &LogPanel::_OnBtnClick)
      .Method("ClearLog", &LogPanel::ClearLog);
}

// The texts repeat the enumerators letter for letter, Asyn_start and Async_destory included. They
// are lookup names, so a new spelling on one side alone would make the two differ, and a script
// with the old text would no longer find the value.
void DescribeLauncherEnums(reflect::Registry& types) {
  types.Enum<LoadingPanelStatus>("LoadingPanelStatus",
                                 {{"LoadingPanel_None", LoadingPanelStatus::LoadingPanel_None},
                                  {"LoadingPanel_Asyn_start", LoadingPanelStatus::LoadingPanel_Asyn_start},
                                  {"LoadingPanel_Async_done", LoadingPanelStatus::LoadingPanel_Async_done},
                                  {"LoadingPanel_Async_destory", LoadingPanelStatus::LoadingPanel_Async_destory}});
  types.Enum<LoadShaderStatus>("LoadShaderStatus",
                               {{"loadShader_None", LoadShaderStatus::loadShader_None},
                                {"loadShader_Asyn_start", LoadShaderStatus::loadShader_Asyn_start},
                                {"loadShader_Async_done", LoadShaderStatus::loadShader_Async_done},
                                {"loadShader_Async_destory", LoadShaderStatus::loadShader_Async_destory}});
}

// Scripts leave out, or pass nil for, whatever follows the message.
using Action = AssetsBehaviour::Action;
using MaybeText = std::optional<std::string>;

// A C++ default argument is not part of a function's type, so a registered pointer could not carry
// one; the optional parameters put the choice into the signature instead. A script's Alert(title,
// msg, f) reaches AssetsBehaviour::Alert with isupdate false and an empty txtOk, so a missing
// button text and an empty one look the same there.
void Alert(const std::string& title, const std::string& msg, Action onOk, std::optional<bool> isupdate,
           MaybeText txtOk) {
  AssetsBehaviour::Alert(title, msg, std::move(onOk), isupdate.value_or(false), txtOk.value_or(""));
}

// Unlike in Alert, the button texts are passed on as optionals, so a missing okTxt or cannelTxt
// stays distinct from an empty one. Only msg2 and isupdate get their fallbacks here.
void Confirm(const std::string& title, const std::string& msg, MaybeText msg2, Action onOk, Action onCancel,
             std::optional<bool> isupdate, MaybeText okTxt, MaybeText cannelTxt) {
  AssetsBehaviour::Confirm(title, msg, msg2.value_or(""), std::move(onOk), std::move(onCancel),
                           isupdate.value_or(false), std::move(okTxt), std::move(cannelTxt));
}

}  // namespace

void DescribeLauncher(reflect::Registry& types) {
  DescribeLauncherEnums(types);
  DescribePanels(types);
  // Alert and Confirm in this chain are the local adapters, not the class's own functions; naming
  // &AssetsBehaviour::Alert instead would bypass the fallbacks above. The position of Internal()
  // splits the chain: ClearGame, ReStartGame and Clear follow it and all other entries come
  // before, so put a new entry on the side whose treatment it should share.
  types.Class<AssetsBehaviour>("AssetsBehaviour")
      .Property("instance", &AssetsBehaviour::instance)
      .Method("Init", &AssetsBehaviour::Init)
      .Method("Step", &AssetsBehaviour::Step)
      .Method("Quit", &AssetsBehaviour::Quit)
      .Method("vmStartUpdate", &AssetsBehaviour::vmStartUpdate)
      .Method("RecheckUpdate", &AssetsBehaviour::RecheckUpdate)
      .Method("GetVersion", &AssetsBehaviour::GetVersion)
      .Method("OnDecodeFont", &AssetsBehaviour::OnDecodeFont)
      .Method("StartShowLoad", &AssetsBehaviour::StartShowLoad)
      .Method("CreateLoadPanel", &AssetsBehaviour::CreateLoadPanel)
      .Method("CreateBgPanel", &AssetsBehaviour::CreateBgPanel)
      .Method("DestroyLoadPanel", &AssetsBehaviour::DestroyLoadPanel)
      .Method("ClearBgPanel", &AssetsBehaviour::ClearBgPanel)
      .Method("SetLoadPanelIsNormalLoader", &AssetsBehaviour::SetLoadPanelIsNormalLoader)
      .Method("SetLoadPanelUIEffectEnable", &AssetsBehaviour::SetLoadPanelUIEffectEnable)
      .Method("SetLoadPanelText", &AssetsBehaviour::SetLoadPanelText)
      .Method("ClearWindow", &AssetsBehaviour::ClearWindow)
      .Method("DeleteUrlFile", &AssetsBehaviour::DeleteUrlFile)
      .Method("Alert", &Alert)
      .Method("Confirm", &Confirm)
      .Field("alertDepth", &AssetsBehaviour::alertDepth)
      .Field("alertDepth2", &AssetsBehaviour::alertDepth2)
      .Field("_loadPanel", &AssetsBehaviour::_loadPanel)
      .Field("_bgPanel", &AssetsBehaviour::_bgPanel)
      .Field("alertGo", &AssetsBehaviour::alertGo)
      .Field("confirmGo", &AssetsBehaviour::confirmGo)
      .Field("_bgPanelAid", &AssetsBehaviour::_bgPanelAid)
      .Field("loadAlertAid", &AssetsBehaviour::loadAlertAid)
      .Field("loadConfirmAid", &AssetsBehaviour::loadConfirmAid)
      .Field("changeUrlFlag", &AssetsBehaviour::changeUrlFlag)
      .Field("changeLogFlag", &AssetsBehaviour::changeLogFlag)
      .Field("loadBgTexture", &AssetsBehaviour::loadBgTexture)
      .Field("loadShaderStatus", &AssetsBehaviour::loadShaderStatus)
      .Field("loadingPanelStatus", &AssetsBehaviour::loadingPanelStatus)
      .Field("bgPanelStatus", &AssetsBehaviour::bgPanelStatus)
      .Field("currentState", &AssetsBehaviour::currentState)
      .Field("useUpdate", &AssetsBehaviour::useUpdate)
      .Field("state", &AssetsBehaviour::state)
      .Field("initFont", &AssetsBehaviour::initFont)
      .Field("isCompleteDecodeFont", &AssetsBehaviour::isCompleteDecodeFont)
      .Field("reUpdate", &AssetsBehaviour::reUpdate)
      .Field("reCheckCB", &AssetsBehaviour::reCheckCB)
      .Internal()
      .Method("ClearGame", &AssetsBehaviour::ClearGame)
      .Method("ReStartGame", &AssetsBehaviour::ReStartGame)
      .Method("Clear", &AssetsBehaviour::Clear);
}

}  // namespace kelt
