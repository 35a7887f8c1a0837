#pragma once

#include "assets/assets_fixture.h"
#include "support/walk_grid.h"

namespace kelt::test {

/// The asset pipeline with a game project, whose bundles are on the package once `project.Install()` has run.
class MapsTest : public AssetsTest {
 protected:
  MapsTest() {
    project.Write("project.json", R"({"settings": {"Layers.custom": ["Phy"]}})");
    project.Write("Assets/Scenes/Loading.scene", R"({"objects": []})");
  }

  /// `source` lies below Assets/Res/.
  template <class Content>
  void Add(const std::string& source, const Content& content) {
    project.Write("Assets/Res/" + source, content);
  }
  [[nodiscard]] bool StepUntilLua(const std::string& condition) {
    return StepUntil([&] { return Eval<bool>("not not (" + condition + ")"); });
  }

  TestProject project;
};

}  // namespace kelt::test
