/*
 * Tests the immediate mode GUI with a panel that draws and polls its controls in the same OnGUI
 * call. The controls keep no result of their own: the panel adds up clicks and stores the text
 * that comes back. Control rectangles count y from the top, injected pointer positions from the
 * bottom of the 300 pixel high screen.
 */
#include "platform/gui/immediate_gui.h"

#include "gui_fixture.h"

namespace kelt::test {
namespace {

using Overlay = GuiTest;

class DebugPanel : public Component, public ImmediateGuiHandler {
 public:
  bool locked = false;
  int clicks = 0;
  std::string field = "12";

  void OnGUI() override {
    ImmediateGui::LayoutLabel("FPS:30.00");
    ImmediateGui::LayoutLabel("second line");
    // Applies to the controls after it, so a locked panel still shows both labels.
    ImmediateGui::SetEnabled(!locked);
    clicks += ImmediateGui::Button({200, 10, 150, 25}, "显示debug");
    // Overlaps the left end of the first button, and a click there must count once.
    clicks += ImmediateGui::Button({200, 10, 20, 25}, "");
    field = ImmediateGui::TextField({200, 50, 100, 30}, field);
  }
};

TEST_F(Overlay, ControlsAreDrawnAndPolled) {
  const Ref<DebugPanel> panel = ui.Add<DebugPanel>();
  const std::optional<Rect> ink = FindPixels(Picture(), Color::White(), 0.3f);
  ASSERT_TRUE(ink);
  EXPECT_LT(ink->x, 12);
  EXPECT_GT(ink->yMax(), 285);

  // From the top these are y = 20, inside both buttons (10 to 35), and y = 65, inside the field
  // (50 to 80).
  const Vector2 onButtons = {210, 280}, onField = {250, 235};
  Input::InjectClick(onButtons);
  // The field hasn't been clicked yet, so this must not reach it.
  Input::InjectText("lost");
  Step(2);
  EXPECT_EQ(panel->clicks, 1);
  Input::InjectMouseButton(0, true, onButtons);
  Step();
  // Released away from where it was pressed, the button doesn't count a click.
  Input::InjectMouseButton(0, false, onField);
  Step();
  EXPECT_EQ(panel->clicks, 1);

  Input::InjectClick(onField);
  Input::InjectKeyTap(KeyCode::Backspace);
  Input::InjectText("7");
  Step(2);
  EXPECT_EQ(panel->field, "17");

  panel->locked = true;
  Input::InjectClick(onButtons);
  Step();
  EXPECT_EQ(panel->clicks, 1);
}

}  // namespace
}  // namespace kelt::test
