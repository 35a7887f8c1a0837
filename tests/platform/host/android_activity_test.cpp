/*
 * Drives the Android activity on a desktop. SetUp switches the platform before installing the
 * activity, and the tests then call its methods by name through AndroidActivity or the cast
 * pointer. Copying, restarting and messages finish in later frames, so those tests step the frame
 * loop before they look at the result.
 */
#include "platform/host/android_activity.h"

#include <gmock/gmock.h>

#include <thread>

#include "platform/base/files.h"
#include "platform/host/desktop_activity.h"
#include "platform/reflect/registry.h"
#include "platform/world/frame_loop.h"
#include "platform/world/scene_object.h"
#include "support/world_test.h"

namespace kelt::test {
namespace {

using Kind = JavaError::Kind;

class AndroidActivityTest : public WorldTest {
 protected:
  void SetUp() override {
    // The command after the platform is what a restart runs. Here it creates a file, which the
    // restart test waits for.
    BehaveAs(Platform::Android, {"touch", folder / "restarted"});
    InstallAndroidActivity();
    activity = std::dynamic_pointer_cast<DesktopActivity>(AndroidActivity::Require());
  }

  // Gives nullopt when the call succeeds. Exceptions other than JavaError pass through and fail
  // the test.
  static std::optional<Kind> FailureOf(const std::function<void()>& call) {
    try {
      call();
      return std::nullopt;
    } catch (const JavaError& error) {
      return error.kind();
    }
  }

  std::shared_ptr<DesktopActivity> activity;
};

TEST_F(AndroidActivityTest, TellsTheThreeFailuresApart) {
  activity->Define("crash", [](const JavaValue::Array&) -> JavaValue { Fail("inside"); });
  EXPECT_EQ(FailureOf([] { AndroidActivity::Call("crash"); }), Kind::Inside);
  EXPECT_EQ(FailureOf([] { AndroidActivity::Call("login"); }), Kind::NoSuchMethod);
  // The method exists but answers with an int, as the copy test shows. A wrong result type counts
  // as no such method, and so does the wrong argument type below.
  EXPECT_EQ(FailureOf([] { AndroidActivity::Call<int64_t>("GetCopyNum"); }), Kind::NoSuchMethod);
  EXPECT_EQ(FailureOf([] { AndroidActivity::Call<bool>("isAssetExists", 5); }), Kind::NoSuchMethod);
  AndroidActivity::SetCurrent(nullptr);
  EXPECT_EQ(FailureOf([] { AndroidActivity::Call("GetCopyNum"); }), Kind::NoActivity);
}

TEST_F(AndroidActivityTest, AnswersForThePackageAndCopiesItOut) {
  folder.Write("app/StreamingAssets/and/gui/bag.pakx", "bag");
  folder.Write("app/StreamingAssets/and/version", "1");
  EXPECT_TRUE(activity->Call<bool>("isAssetExists", "and/gui/bag.pakx"));
  // The path leads back to a file that exists, so the false comes from the ".." and not from a
  // missing file.
  EXPECT_FALSE(activity->Call<bool>("isAssetExists", "../StreamingAssets/and/version"));

  const auto copy = [&](const std::string& to) {
    activity->Call("StartCopy", "And", to);
    // The status stays empty while the copy runs. StartCopy has to clear the last one, or the
    // second copy would return the first one's "ok".
    EXPECT_TRUE(StepUntil([&] { return !activity->Call<std::string>("GetCopyStatus").empty(); }));
    return activity->Call<std::string>("GetCopyStatus");
  };
  EXPECT_EQ(copy(folder / "cache/"), "ok");
  EXPECT_EQ(activity->Call<int>("GetCopyNum"), 2);
  EXPECT_EQ(folder.Read("cache/gui/bag.pakx"), "bag");
  // The first copy left a file at this path, so it cannot serve as a folder, and the status names
  // it.
  EXPECT_THAT(copy(folder / "cache/version"), ::testing::HasSubstr("cache/version"));

  Application::SetReachability(Reachability::NotReachable);
  EXPECT_EQ(activity->Call<std::string>("GetNetworkState"), "no network");
}

TEST_F(AndroidActivityTest, RestartsTheProgramOnceThisOneHasQuit) {
  activity->Call("doRestart", 0);
  EXPECT_TRUE(Application::quitRequested());
  FrameLoop::Quit();
  EXPECT_TRUE(StepUntil([&] { return files::Exists(folder / "restarted"); }));
}

struct Receiver final : Component {
  // A message heard off the main thread leaves "?" in place of its text.
  void OnMessage(const std::string& text) { heard += Application::IsMainThread() ? text : "?"; }
  std::string heard;
};

TEST_F(AndroidActivityTest, MessagesFromAnyThreadArriveInOrderInTheNextFrame) {
  reflect::Registry::instance().Class<Receiver, Component>("Receiver").Method("OnMessage", &Receiver::OnMessage);
  const Ref<Receiver> receiver = SceneObject::Create("Sdk")->AddComponent<Receiver>();
  activity->Call("initCallBackQuorl", "Sdk", "OnMessage");
  // Joining before "b" is sent fixes the order. The message to nobody in between must not hold up
  // "b".
  std::thread([&] { activity->Send("a"); }).join();
  AndroidActivity::PostMessage("Nobody", "OnMessage", "lost");
  activity->Send("b");
  EXPECT_EQ(receiver->heard, "");
  Step();
  EXPECT_EQ(receiver->heard, "ab");
}

}  // namespace
}  // namespace kelt::test
