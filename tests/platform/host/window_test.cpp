/*
 * Opens real windows on a virtual X display and compares the pixels shown there with the expected
 * places or with a frame drawn off screen. The fixture owns the display, xdotool plays the part of
 * the user, and the checks step frames until the window system has caught up. Rectangles count
 * from the lower left, while xdotool and the window manager place windows from the upper left.
 */
#include "platform/host/window.h"

#include <gmock/gmock.h>

#include "platform/base/error.h"
#include "platform/base/text.h"
#include "platform/gfx/lighting/light.h"
#include "platform/gfx/meshes/mesh.h"
#include "platform/gfx/textures/texture_2d.h"
#include "platform/gui/input/input.h"
#include "platform/host/window_manager.h"
#include "platform/particles/particle_renderer.h"
#include "platform/particles/particle_system.h"
#include "support/drawing_test.h"
#include "support/virtual_display.h"

namespace kelt::test {
namespace {

class WindowTest : public DrawingTest {
 protected:
  // The body runs before the members are destroyed, so the window closes while its display still
  // exists.
  ~WindowTest() override { Window::Close(); }

  // In the display's upper left corner.
  std::string OpenWindow() {
    Window::Open("Kelt test");
    // With --sync the search waits until the window exists. Its output ends in a line break, which
    // would spoil the id as an argument.
    const std::string id = text::Trim(VirtualDisplay::Xdotool({"search", "--sync", "--name", "Kelt test"}));
    VirtualDisplay::Xdotool({"windowmove", id, "0", "0"});
    return id;
  }

  // Repeats the capture frame by frame, since moves and sizes reach the window some time after
  // they are asked for. The area must match exactly.
  bool Shows(Color color, Rect area) {
    return StepUntil([&] { return FindPixels(display.Capture(), color) == area; });
  }

  // The window's part of the display, which it covers from the upper left, against the picture of a frame drawn off
  // screen since.
  bool ShowsTheScreen() {
    Step();
    return StepUntil([&] {
      const Image shown = display.Capture(), drawn = Screen::Capture();
      // While a resize is under way the screen may be larger than the display, and reading on
      // would leave the captured image.
      if (shown.width < drawn.width || shown.height < drawn.height) return false;
      Image window = Image::Filled(drawn.width, drawn.height, {});
      for (int y = 0; y < drawn.height; ++y) {
        // Rows count from the bottom, so a window at the top starts higher up: with a display of
        // 200 rows and a window of 100, its row 0 is row 100 of the display.
        for (int x = 0; x < drawn.width; ++x) window.At(x, y) = shown.At(x, shown.height - drawn.height + y);
      }
      return CountDifferences(window, drawn) == 0;
    });
  }

  VirtualDisplay display{400, 200};
};

// A lit and textured square, glass over an opaque square, and particles, which stand still once simulated.
void MakeScene() {
  const Ref<Material> textured = MakeMaterial(Color::White(), Shader::kLit);
  const auto quarters = New<Texture2D>(Image{2, 2, {{0, 0, 255}, {255, 255, 255}, {255, 0, 0}, {0, 255, 0}}});
  // Without point filtering the four texels would blend at their borders, and the exact pixel
  // counts for each quarter would fail.
  quarters->SetFilterMode(FilterMode::Point);
  textured->SetMainTexture(quarters);
  MakeShape(Mesh::Quad(), textured, {-4, 0, 0}, 4);
  SceneObject::Create("Sun")->AddComponent<Light>()->transform().SetEulerAngles({60, 0, 0});
  MakeSquare(Color::Red(), {3, 1, 0});
  MakeShape(Mesh::Quad(), MakeMaterial(Color::Blue().WithAlpha(0.5f), Shader::kTransparent), {4, 0, -1});
  const Ref<ParticleSystem> sparks = SceneObject::Create("Sparks")->AddComponent<ParticleSystem>();
  sparks->owner().AddComponent<ParticleRenderer>()->SetSharedMaterial(New<Material>(Shader::kParticles));
  sparks->transform().SetPosition({0, -4, 0});
  sparks->startSize = MinMaxCurve::Constant(0.5f);
  sparks->startSpeed = MinMaxCurve::Constant(1);
  sparks->Simulate(1);
}

TEST_F(WindowTest, ShowsThePictureAndSurvivesResizing) {
  MakeSquare(Color::Red(), {3, 2, 0});
  const std::string id = OpenWindow();
  // The screen is 160x100 and ten units high, so a unit is 10 pixels. The square is 2 units wide
  // with its middle at 80 + 30 = 110 and 50 + 20 = 70, and the window's lower edge is at row 100
  // of the display: 100 to 120 across, 160 to 180 up.
  EXPECT_TRUE(Shows(Color::Red(), {100, 160, 20, 20}));

  VirtualDisplay::Xdotool({"windowsize", id, "400", "200"});
  // The window now fills the display at 20 pixels a unit, so the middle is at 200 + 60 = 260 and
  // 100 + 40 = 140.
  EXPECT_TRUE(Shows(Color::Red(), {240, 120, 40, 40}));
  EXPECT_EQ(Screen::width(), 400);

  Screen::SetResolution(100, 50);
  EXPECT_TRUE(Shows(Color::Red(), {60, 180, 10, 10}));
}

TEST_F(WindowTest, ShowsWhatIsDrawnOffScreenBeforeAndAfterAResize) {
  MakeScene();
  const std::string id = OpenWindow();
  ASSERT_TRUE(ShowsTheScreen());
  const Image small = Keep(Screen::Capture(), "small");
  // Half blue over red gives this purple, just where the glass and the red square overlap.
  EXPECT_EQ(FindPixels(small, {0.5f, 0, 0.5f}), (Rect{110, 50, 10, 10}));
  // The white quarter is lit, so it should be dimmed like the other three. Full white stands for
  // the particles.
  EXPECT_GT(CountPixels(small, Color::White()), 0);
  for (const Color quarter : {Color::Red(), Color::Green(), Color::Blue()}) {
    // The textured square is 4 units or 40 pixels wide, so each quarter has 20 * 20 = 400 pixels.
    // At twice the size it has 1600.
    EXPECT_EQ(CountPixels(small, quarter * 0.7f), 400);
  }

  VirtualDisplay::Xdotool({"windowsize", id, "320", "200"});
  // The new size arrives as an event in a later frame. Comparing before that would test the old
  // size again.
  ASSERT_TRUE(StepUntil([] { return Screen::width() == 320; }));
  EXPECT_TRUE(ShowsTheScreen());
  const Image large = Keep(Screen::Capture(), "large");
  EXPECT_EQ(FindPixels(large, {0.5f, 0, 0.5f}), (Rect{220, 100, 20, 20}));
  EXPECT_EQ(CountPixels(large, Color::Red() * 0.7f), 1600);
}

TEST(WindowFitTest, AWindowLargerThanTheDisplayKeepsItsShape) {
  using Size = Window::Size;
  struct Case {
    Size wanted, room, fitted;
  };
  // The default size on a common laptop screen and a larger one, a phone held upright, and extremes.
  const Case cases[] = {{{1334, 750}, {1280, 800}, {1280, 720}}, {{1334, 750}, {1920, 1080}, {1334, 750}},
                        {{750, 1334}, {1280, 800}, {450, 800}},  {{1000, 1000}, {1000, 1000}, {1000, 1000}},
                        {{8192, 1}, {100, 100}, {100, 1}},       {{1, 8192}, {100, 100}, {1, 100}}};
  // The smaller of the two ratios scales both sides, and nothing is enlarged. 1334x750 in 1280x800
  // takes 1280 / 1334, so 750 becomes 719.6 and rounds to 720. A side that would round to 0, as in
  // 8192x1, stays at 1.
  for (const auto& [wanted, room, fitted] : cases) {
    const Size got = Window::FitInside(wanted, room);
    EXPECT_EQ(got, fitted) << wanted.width << "x" << wanted.height << " in " << room.width << "x" << room.height
                           << " gave " << got.width << "x" << got.height;
  }
}

TEST_F(WindowTest, AScreenLargerThanTheDisplayIsShrunkToFitIt) {
  Screen::SetResolution(800, 300);
  const std::string id = OpenWindow();
  // The width needs 400 / 800 = 0.5 and the height 200 / 300, so the smaller, 0.5, gives 400x150.
  // The screen takes the new size along with the window.
  EXPECT_EQ(std::pair(Screen::width(), Screen::height()), std::pair(400, 150));
  EXPECT_THAT(VirtualDisplay::Xdotool({"getwindowgeometry", id}), ::testing::HasSubstr("400x150"));
}

TEST_F(WindowTest, TheWindowManagerMovesAndSizesIt) {
  MakeSquare(Color::Red(), {3, 2, 0});
  OpenWindow();
  WindowManager& windows = WindowManager::instance();
  const WindowHandle ours = windows.TopLevelWindows().at(0);
  windows.Move(ours, 30, 20, 100, 50);
  windows.BringToFront(ours);
  // At 50 pixels high a unit is 5 pixels. The window's middle is at 30 + 50 = 80 across and 200 -
  // 20 - 25 = 155 up, which puts the square's middle at 95 and 165.
  EXPECT_TRUE(Shows(Color::Red(), {90, 160, 10, 10}));
  EXPECT_EQ(windows.RectOf(ours)->Right, 130);
}

TEST_F(WindowTest, PassesOnTheMouseAndTheKeyboard) {
  const std::string id = OpenWindow();
  VirtualDisplay::Xdotool({"windowfocus", "--sync", id, "mousemove", "30", "10", "mousedown", "3"});
  // X numbers the right button 3, while Input numbers it 1.
  ASSERT_TRUE(StepUntil([] { return Input::GetMouseButton(1); }));
  // The pointer is 10 rows below the top of a window 100 high. Counted from the bottom, with the
  // first row as 0, that is 100 - 1 - 10 = 89.
  EXPECT_EQ(Input::mousePosition(), (Vector3{30, 89, 0}));

  VirtualDisplay::Xdotool({"keydown", "Left", "type", "Hi"});
  std::string typed;
  // The input string covers a single frame and the letters may come in different ones, so they are
  // gathered across frames.
  EXPECT_TRUE(StepUntil([&] { return (typed += Input::inputString()) == "Hi"; })) << typed;
  EXPECT_TRUE(Input::GetKey(KeyCode::LeftArrow));
}

TEST_F(WindowTest, WithoutADisplayOpeningFailsAndDrawingGoesOnOffScreen) {
  unsetenv("DISPLAY");
  // Both variables matter: with DISPLAY gone, a Wayland session of the desktop running the test
  // could still provide a window.
  setenv("WAYLAND_DISPLAY", "none", 1);
  EXPECT_THAT([] { Window::Open("Kelt"); }, testing::ThrowsMessage<Error>(testing::HasSubstr("Cannot open a window")));
  MakeSquare(Color::Red());
  EXPECT_THAT(ColorNowAt(), IsColor(Color::Red()));
}

}  // namespace
}  // namespace kelt::test
