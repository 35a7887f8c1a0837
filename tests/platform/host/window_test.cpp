#include "platform/host/window.h"

#include "platform/base/error.h"
#include "platform/base/text.h"
#include "platform/gui/input/input.h"
#include "platform/host/window_manager.h"
#include "support/drawing_test.h"
#include "support/virtual_display.h"

namespace kelt::test {
namespace {

class WindowTest : public DrawingTest {
 protected:
  ~WindowTest() override { Window::Close(); }

  // In the display's upper left corner.
  std::string OpenWindow() {
    Window::Open("Kelt test");
    const std::string id = text::Trim(VirtualDisplay::Xdotool({"search", "--sync", "--name", "Kelt test"}));
    VirtualDisplay::Xdotool({"windowmove", id, "0", "0"});
    return id;
  }

  bool Shows(Color color, Rect area) {
    return StepUntil([&] { return FindPixels(display.Capture(), color) == area; });
  }

  VirtualDisplay display{400, 200};
};

TEST_F(WindowTest, ShowsThePictureAndSurvivesResizing) {
  MakeSquare(Color::Red(), {3, 2, 0});
  const std::string id = OpenWindow();
  EXPECT_TRUE(Shows(Color::Red(), {100, 160, 20, 20}));

  VirtualDisplay::Xdotool({"windowsize", id, "400", "200"});
  EXPECT_TRUE(Shows(Color::Red(), {240, 120, 40, 40}));
  EXPECT_EQ(Screen::width(), 400);

  Screen::SetResolution(100, 50);
  EXPECT_TRUE(Shows(Color::Red(), {60, 180, 10, 10}));
}

TEST_F(WindowTest, TheWindowManagerMovesAndSizesIt) {
  MakeSquare(Color::Red(), {3, 2, 0});
  OpenWindow();
  WindowManager& windows = WindowManager::instance();
  const WindowHandle ours = windows.TopLevelWindows().at(0);
  windows.Move(ours, 30, 20, 100, 50);
  windows.BringToFront(ours);
  EXPECT_TRUE(Shows(Color::Red(), {90, 160, 10, 10}));
  EXPECT_EQ(windows.RectOf(ours)->Right, 130);
}

TEST_F(WindowTest, PassesOnTheMouseAndTheKeyboard) {
  const std::string id = OpenWindow();
  VirtualDisplay::Xdotool({"windowfocus", "--sync", id, "mousemove", "30", "10", "mousedown", "3"});
  ASSERT_TRUE(StepUntil([] { return Input::GetMouseButton(1); }));
  EXPECT_EQ(Input::mousePosition(), (Vector3{30, 89, 0}));

  VirtualDisplay::Xdotool({"keydown", "Left", "type", "Hi"});
  std::string typed;
  EXPECT_TRUE(StepUntil([&] { return (typed += Input::inputString()) == "Hi"; })) << typed;
  EXPECT_TRUE(Input::GetKey(KeyCode::LeftArrow));
}

TEST_F(WindowTest, WithoutADisplayOpeningFailsAndDrawingGoesOnOffScreen) {
  unsetenv("DISPLAY");
  setenv("WAYLAND_DISPLAY", "none", 1);
  EXPECT_THAT([] { Window::Open("Kelt"); }, testing::ThrowsMessage<Error>(testing::HasSubstr("Cannot open a window")));
  MakeSquare(Color::Red());
  EXPECT_THAT(ColorNowAt(), IsColor(Color::Red()));
}

}  // namespace
}  // namespace kelt::test
