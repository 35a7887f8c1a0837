// The launcher's two dialogs, and the support taps hidden in them.

#include "app/engine.h"
#include "app/game_config.h"
#include "app/logger.h"
#include "app/unattended.h"
#include "app/util/file_tool.h"
#include "assets/resourcer.h"
#include "platform/base/text.h"
#include "platform/gui/widgets/panel.h"
#include "update/assets_behaviour.h"
#include "update/launcher_ui.h"

namespace kelt {
namespace {

// Paths are relative to the dialog's root. Both dialog templates are filled through them, so a
// renamed node must be renamed in both.
constexpr std::string_view kTitle = "trsContent/txt_title";
constexpr std::string_view kOk = "trsContent/btn_ok";
constexpr std::string_view kCancel = "trsContent/btn_cancel";
constexpr int kTaps = 5;

void Fill(const Ref<SceneObject>& dialog, const std::string& title, const std::string& message, bool isupdate) {
  launcher::SetLabel(dialog, kTitle, title);
  launcher::SetLabel(dialog, "trsContent/txt_label", message);
  // With the default depths an update dialog gets 160 and another one 51. A dialog without a panel
  // component is left as it is.
  if (const Ref<Panel> panel = dialog->GetComponent<Panel>()) {
    panel->depth = isupdate ? AssetsBehaviour::alertDepth : AssetsBehaviour::alertDepth2;
  }
}

/// A button closes its dialog and then acts. Without a caption it keeps the template's.
void SetUpButton(const Ref<SceneObject>& dialog, std::string_view path, const std::optional<std::string>& caption,
                 AssetsBehaviour::Action action) {
  // An empty text still counts as a caption and replaces the template's; only an absent one leaves
  // it.
  if (caption) launcher::SetLabel(dialog, std::string(path) + "/Label", *caption);
  launcher::OnClick(dialog->transform().Find(path), [dialog, action = std::move(action)] {
    // The captured handle closes this very dialog, even if `alertGo` or `confirmGo` has moved on
    // to a newer one. Closing comes first, so the dialog is gone even when the action fails or
    // opens another.
    Destroy(dialog);
    if (action) action();
  });
}

void OnConfirmTitleTapped() {
  int& taps = AssetsBehaviour::changeLogFlag;
  // The count is tested before this tap is added: from zero, the sixth tap turns the logs on and
  // the eleventh shows them on screen. The counter is static, so taps add up across dialogs.
  if (taps == kTaps) GameConfig::instance()->SetAllLogStatus(true);
  if (taps == 2 * kTaps) {
    Engine::isShowGUILog = true;
    taps = 0;
  }
  // The tap is counted inside the argument, so removing this log call would stop the counting.
  Logger::Log("AssetsBehaviour.Confirm() changeLogFlag: {}", ++taps);
}

void OnAddressButtonTapped() {
  int& taps = AssetsBehaviour::changeUrlFlag;
  if (taps == kTaps) {
    AssetsBehaviour::DeleteUrlFile();
    // The increment below still counts this tap, leaving 1. From zero, the files are deleted at
    // the sixth tap and again at the eleventh.
    taps = 0;
  }
  ++taps;
}

}  // namespace

void AssetsBehaviour::Alert(const std::string& title, const std::string& msg, Action onOk, bool isupdate,
                            const std::string& txtOk) {
  Logger::Log("Alert() title:{},msg:{}", title, msg);
  if (Unattended::watching()) return Unattended::Stop("a dialog that nobody will answer: " + msg);
  // The open dialog goes before the check for a pending load, so even a call that is then dropped
  // closes it.
  Destroy(std::exchange(alertGo, nullptr));
  if (loadAlertAid != kNoUid) return;
  // The texts and the action are captured by value, since the dialog may arrive after the caller's
  // strings are gone.
  launcher::Load("UI_LoadConfirmPanel", loadAlertAid, [=](const Ref<SceneObject>& dialog) {
    if (!(alertGo = dialog)) return;
    Fill(dialog, title, msg, isupdate);
    SetUpButton(dialog, kOk, txtOk.empty() ? launcher::Text(LanguageId::Confirm) : txtOk, onOk);
    // This count belongs to one dialog and starts at zero with it; taps 5, 10 and so on open the
    // log panel.
    launcher::OnClick(dialog->transform().Find(kTitle), [taps = std::make_shared<int>(0)] {
      if (++*taps % kTaps == 0) Engine::instance()->ShowLogPanel();
    });
  });
  Logger::LogWarning("Alert(){}", loadAlertAid);
}

void AssetsBehaviour::Confirm(const std::string& title, const std::string& msg, const std::string& msg2, Action onOk,
                              Action onCancel, bool isupdate, std::optional<std::string> okTxt,
                              std::optional<std::string> cannelTxt) {
  Logger::Log("AssetsBehaviour.Confirm() title:{},msg:{},msg2:{},okTxt:{},cannelTxt:{},isupdate:{}", title, msg, msg2,
              okTxt.value_or(""), cannelTxt.value_or(""), text::FromBool(isupdate));
  if (Unattended::watching()) return Unattended::Stop("a dialog that nobody will answer: " + msg);
  Destroy(std::exchange(confirmGo, nullptr));
  if (loadConfirmAid != kNoUid) return;
  // `FollowCannotStore` reads `loadConfirmAid` and `confirmGo` to tell whether a dialog is coming
  // or shown, so both must be kept up to date here.
  launcher::Load("UI_LoadConfirmPanel2", loadConfirmAid, [=](const Ref<SceneObject>& dialog) {
    if (!(confirmGo = dialog)) return;
    Fill(dialog, title, msg, isupdate);
    launcher::SetLabel(dialog, "trsContent/txt_label2", msg2);
    SetUpButton(dialog, kOk, okTxt, onOk);
    SetUpButton(dialog, kCancel, cannelTxt, onCancel);
    launcher::AddHiddenButton(dialog->transform().Find(kTitle), {0, 0, 0}, {200, 40, 20}, OnConfirmTitleTapped);
    launcher::OnClick(dialog->transform().Find("trsContent/btn_changeurl"), OnAddressButtonTapped);
  });
}

void AssetsBehaviour::ClearWindow() {
  // Resetting the requests also lets the next dialog load at once instead of being dropped. The
  // button actions of the cleared dialogs are not run.
  Resourcer::RemoveAsync(std::exchange(loadAlertAid, kNoUid));
  Resourcer::RemoveAsync(std::exchange(loadConfirmAid, kNoUid));
  Destroy(std::exchange(alertGo, nullptr));
  Destroy(std::exchange(confirmGo, nullptr));
}

void AssetsBehaviour::DeleteUrlFile() {
  bool deletedAny = false;
  for (const std::string& path : launcher::AddressFiles()) {
    const bool deleted = FileTool::DeleteFile(path);
    Logger::LogWarning("file {} {}", path, deleted ? "is delete success!" : "is not exist!");
    // One deleted file is enough for the success notice: results of false, true, false give true.
    deletedAny |= deleted;
  }
  const auto show = [deletedAny](const Ref<SceneObject>& notice) {
    if (!notice) return;
    launcher::SetLabel(notice, "trsContent/tip/item/txtLabel",
                       deletedAny ? "delete address file is successed!!" : "need delete address file is empty!!");
    // The second argument delays the removal, so that the notice can be read.
    Destroy(notice, 1);
  };
  Resourcer::GetAsync("GUI/ProSampleGetTip", "UI_TipFlyPanel", launcher::Layer(), show, false, LoadPriority::AsyncLow);
}

}  // namespace kelt
