/*
 * Sends a click through a real window on a virtual display, with xdotool in place of injected
 * input.
 */
#include "gui_fixture.h"
#include "platform/base/text.h"
#include "platform/gui/controls/button.h"
#include "platform/host/window.h"
#include "support/virtual_display.h"

namespace kelt::test {
namespace {

class RealClick : public GuiTest {
 protected:
  // Runs before the members are destroyed, so the window closes while its display still exists.
  ~RealClick() override { Window::Close(); }

  VirtualDisplay display{400, 300};
};

TEST_F(RealClick, ReachesAButtonInTheWindow) {
  bool clicked = false;
  AddSprite("green", nullptr, {100, 80})->owner().AddComponent<Button>()->onClick.Add([&] { clicked = true; });
  Window::Open("Kelt button");
  // `--sync` waits until the window can be found. The printed id is trimmed before it is used as
  // an argument.
  const std::string id = text::Trim(VirtualDisplay::Xdotool({"search", "--sync", "--name", "Kelt button"}));
  Step();
  // Window positions start at the upper left: 200 + 100 = 300 and 150 - 80 = 70.
  VirtualDisplay::Xdotool({"windowfocus", "--sync", id, "mousemove", "--window", id, "300", "70", "click", "1"});
  // The click arrives from another process at no fixed time, so frames run until it does.
  EXPECT_TRUE(StepUntil([&] { return clicked; }));
}

}  // namespace
}  // namespace kelt::test
