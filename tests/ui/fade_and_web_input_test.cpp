/*
 * Fades the screen to a colour and back while reading a pixel after each frame, then sends text
 * box requests through a bridge to a page that records them. The fade test first ships a shader
 * bundle and waits until its shader has loaded, since the pixels are checked from the first frame
 * on.
 */
#include "assets/resourcer.h"
#include "platform/gfx/screen.h"
#include "platform/host/browser_page.h"
#include "support/pixels.h"
#include "ui/web/input_field_web_gl.h"
#include "ui/web/input_web_gl_manage.h"
#include "ui/widgets/auto_fade.h"
#include "ui_fixture.h"

namespace kelt::test {
namespace {

TEST_F(UiTest, TheScreenFadesToAColourAndBackOnce) {
  project.Write("Assets/Res/Shader/Shader.bundle/Plane-NozTest.shader", R"(@shader Plane/NozTest
@blend SrcAlpha OneMinusSrcAlpha
@ztest Always
@fragment
void main() { fragColor = vColor; })");
  folder.Write("app/StreamingAssets/and/shader/shader.pakx", project.BuildBundle("shader/shader"));
  Resourcer::GetAsset("shader/shader");
  Resourcer::WarmupShader();
  ASSERT_TRUE(StepUntil([] { return static_cast<bool>(Resourcer::GetShader("Plane/NozTest")); }));

  AutoFade::FadeInOut(0.5f, 1, {1, 0, 0, 0.5f});
  // At 0.25 seconds a frame, the 0.5 out take two frames (0.5, 1.0) and the 1 back takes four. The
  // green fade asked for on each pass must not disturb the one that runs.
  for (const float red : {0.5f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f}) {
    EXPECT_TRUE(AutoFade::isFading());
    AutoFade::FadeInOut(0, 0, Color::Green());
    Step(1, 0.25);
    EXPECT_THAT(ColorAt(Screen::Capture(), {390, 10}), IsColor({red, 0, 0}));
  }
  EXPECT_FALSE(AutoFade::isFading());
  // Neither a negative nor a NaN duration may leave a fade running, even over frames that add no
  // time.
  AutoFade::FadeInOut(-1, NAN, Color::Green());
  Step(2, 0);
  EXPECT_FALSE(AutoFade::isFading());
}

struct RecordingPage final : BrowserPage {
  void InputShow(Text receiver, Text inputId, Text text, Text fontSize, Text index, Text rectangle) override {
    calls.push_back(fmt::format("show {} {} {} {} {} {}", receiver, inputId, text, fontSize, index, rectangle));
  }
  void InputRemove(Text inputId) override { calls.push_back("remove " + inputId); }

  std::vector<std::string> calls;
};

TEST_F(UiTest, OnlyABrowserAsksItsPageForTextBoxes) {
  const auto page = std::make_shared<RecordingPage>();
  BrowserPage::Install(page);
  const Ref<InputWebGLManage> bridge = InputWebGLManage::Instance();
  for (const Platform platform : {Platform::Android, Platform::Web}) {
    BehaveAs(platform);
    bridge->InputShow("7", "你好", "24", "2", "0,0,80,30");
    bridge->InputRemove("7");
  }
  // Both platforms made the same calls, yet just one pair arrives.
  EXPECT_THAT(page->calls, ElementsAre("show InputWebGLManage 7 你好 24 2 0,0,80,30", "remove 7"));

  const Ref<InputField_WebGL> first = ui.Add<InputField_WebGL>();
  bridge->Register(7, first);
  // An id that is taken stays with its first field.
  bridge->Register(7, ui.Add<InputField_WebGL>());
  EXPECT_EQ(InputWebGLManage::Instance()->GetInputField(7), first);
  EXPECT_FALSE(bridge->GetInputField(8));
}

}  // namespace
}  // namespace kelt::test
