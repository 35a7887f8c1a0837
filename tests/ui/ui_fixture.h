#pragma once

#include <gmock/gmock.h>

#include "app/app_test.h"
#include "assets/asset_mgr.h"
#include "platform/base/files.h"
#include "platform/base/text.h"
#include "platform/gfx/cameras/camera.h"
#include "platform/world/layers.h"
#include "support/project.h"
#include "support/ui_stage.h"
#include "support/vectors.h"
#include "ui/scene.h"

namespace kelt::test {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// The running client with a scene root, a main camera and a UI stage of 400 by 300 pixels. The test fails if it leaves
/// an error in the log.
class UiTest : public AppTest {
 protected:
  void SetUp() override {
    ui.camera->owner().SetTag("UICamera2D");
    ui.camera->depth = 1;
    const Ref<SceneObject> eye = SceneObject::Create("Main Camera");
    eye->SetTag("MainCamera");
    mainCamera = eye->AddComponent<Camera>();
    mainCamera->cullingMask = Layers::Bit(0);
    scene = main->AddComponent<Scene>();
    StartGame();
    log.Clear();
  }
  void TearDown() override { EXPECT_THAT(log.errors(), IsEmpty()); }

  /// Builds Assets/Res/<name> into the client's package.
  template <class Content>
  void Ship(const std::string& name, const Content& content) {
    project.Write("Assets/Res/" + name, content);
    const std::string key = text::ToLower(paths::WithoutExtension(name));
    folder.Write("app/StreamingAssets/and/" + key + ".pakx", project.BuildBundle(key));
  }

  /// Ships a template as "GUI/Window", and opens it as the global `window`.
  Ref<SceneObject> Open(const std::string& json) {
    Ship("GUI/Window.template", json);
    Run("window = UIUtil.GetUIQuorl('Window')");
    return Eval<Ref<SceneObject>>("window");
  }

  static int References(const std::string& key) { return AssetMgr::instance().GetAssetsCiteByPath(key); }

  /// Steps until the expression shows as `expected`.
  [[nodiscard]] bool Await(const std::string& expression, const std::string& expected, double frameSeconds = 0.001) {
    return StepUntil([&] { return Show(expression) == expected; }, frameSeconds);
  }

  std::vector<std::string> TakeErrors() {
    const std::vector<std::string> errors = log.errors();
    log.Clear();
    return errors;
  }

  UiStage ui;
  Ref<Camera> mainCamera;
  Ref<Scene> scene;
  TestProject project;
};

}  // namespace kelt::test
