/*
 * Draws a button that can be greyed for a single call.
 */
#include "tools/debug/test_fx_windowbug.h"

#include "platform/gui/immediate_gui.h"

namespace kelt {

bool Test_FX_windowbug::GUIButton1(Rect pos, std::string_view content, bool bEnable) {
  const bool wasEnabled = ImmediateGui::enabled();
  // `bEnable` can only restrict: a GUI that is already disabled stays so.
  ImmediateGui::SetEnabled(wasEnabled && bEnable);
  const bool clicked = ImmediateGui::Button(pos, content);
  // Restored so that later controls are unaffected.
  ImmediateGui::SetEnabled(wasEnabled);
  return clicked;
}

}  // namespace kelt
