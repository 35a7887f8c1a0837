/*
 * Gives the quit dialog's two buttons their actions: one quits the application, the other destroys
 * the dialog's object, and OnDestroy then clears the SDKHelper entries that stand for an open
 * dialog.
 */
#include "update/exit_panel.h"

#include "app/language.h"
#include "platform/base/application.h"
#include "platform/gui/controls/button.h"
#include "sdk/sdk_helper.h"
#include "update/launcher_ui.h"

namespace kelt {

void ExitPanel::Start() {
  if (btnOk) btnOk->onClick.Add(this, Bind(this, &ExitPanel::_OnClickBtnOk));
  if (btnCancle) btnCancle->onClick.Add(this, Bind(this, &ExitPanel::_OnClickBtnCancle));
  if (!SDKHelper::liveness)
    launcher::SetLabel(&owner(), "trsContent/txt_label", launcher::Text(LanguageId::ExitGameHint));
}

// Remove takes the same key, `this`, that Add got in Start.
void ExitPanel::OnDestroy() {
  if (btnOk) btnOk->onClick.Remove(this);
  if (btnCancle) btnCancle->onClick.Remove(this);
  SDKHelper::showExitPanel = false;
  SDKHelper::exitPanel = nullptr;
}

void ExitPanel::_OnClickBtnOk() { Application::Quit(); }
void ExitPanel::_OnClickBtnCancle() { Destroy(&owner()); }

}  // namespace kelt
