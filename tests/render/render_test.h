#pragma once

#include <string>
#include <string_view>

#include "assets/asset_const.h"
#include "assets/asset_mgr.h"
#include "assets/resourcer.h"
#include "platform/base/files.h"
#include "platform/base/text.h"
#include "platform/gfx/meshes/mesh.h"
#include "platform/script/lua_client.h"
#include "platform/world/content/project.h"
#include "platform/world/frame_loop.h"
#include "platform/world/layers.h"
#include "support/client_test.h"
#include "support/drawing_test.h"
#include "support/project.h"
#include "update/assets_behaviour.h"

namespace kelt::test {

/// A client that draws, with the sample's shader bundle warmed up and the asset pipeline stepped each frame. Bundles
/// come from the package; a missing one fails without a download.
class RenderTest : public Drawing<ClientTest> {
 protected:
  RenderTest() {
    Layers::custom = {"PostProcess", "UIModel", "UIModelEffect"};
    AssetMgr::useLocalAsset = true;
    FrameLoop::On(FramePhase::Animate).Add([] {
      AssetMgr::instance().Step();
      Resourcer::Step();
    });
    PackageFromSample("shader/shader");
    Resourcer::WarmupShader();
    EXPECT_TRUE(StepUntil(
        [] { return AssetsBehaviour::instance().loadShaderStatus == LoadShaderStatus::loadShader_Async_done; }));
  }
  ~RenderTest() override { AssetMgr::instance().ClearLoaders(); }

  /// Writes Assets/Res/<source> to `project`, and puts its bundle into the package.
  template <class Content>
  void Package(const std::string& source, const Content& content) {
    const std::string key = text::ToLower(paths::WithoutExtension(source));
    PackageBundle(key, project.Write("Assets/Res/" + source, content).BuildBundle(key));
  }
  static void PackageFromSample(const std::string& key) {
    PackageBundle(key, Project(KELT_SAMPLE_GAME).BuildBundle(key));
  }
  static void PackageBundle(const std::string& key, ByteSpan bundle) {
    files::WriteWhole(AssetConst::localStreamURI + key + ".pakx", bundle);
  }

  /// From now on `Resourcer::GetShader` finds nothing.
  static void DropShaders() { Resourcer::Clear(); }
  static int ReferencesTo(std::string_view path) { return AssetMgr::instance().GetAssetsCiteByPath(path); }

  /// Makes the test's Lua the one whose globals the framework calls. Call it before the first `Run`.
  static void HostLua() {
    struct Host final : LuaClient {
      void StartMain() override {}
    };
    SceneObject::Create("Lua")->AddComponent<Host>();
  }

  TestProject project;
};

}  // namespace kelt::test
