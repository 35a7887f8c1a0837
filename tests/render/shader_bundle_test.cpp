/*
 * Checks that the shaders of the sample's bundle are found by name, and that a material packaged
 * in a bundle of its own can draw with one of them.
 */
#include "platform/gfx/shading/shader_source.h"
#include "render/render_test.h"

namespace kelt::test {
namespace {

using ShaderBundleTest = RenderTest;

TEST_F(ShaderBundleTest, EveryShaderOfTheSampleIsFoundByNameAndCompiles) {
  ASSERT_TRUE(Resourcer::GetShader("Sample/Tinted"));
  for (const Ref<Shader>& shader : Objects::All<Shader>()) {
    // Shaders from elsewhere are skipped, since the lookup is checked for the bundle's own.
    if (!text::Contains(shader->source().files.front(), "Shader.bundle/")) continue;
    EXPECT_EQ(Resourcer::GetShader(shader->name()), shader);
    EXPECT_TRUE(shader->isSupported()) << shader->name();
  }
}

TEST_F(ShaderBundleTest, AMaterialOfAnotherBundleDrawsWithOne) {
  Package("Mirvs/Materials/Sign.material", R"({"shader": "Sample/Tinted", "properties": {"_Color": "#00ff00"}})");
  MakeShape(Mesh::Quad(), Resourcer::GetMaterial("Mirvs/Materials/Sign"));
  EXPECT_THAT(ColorNowAt(), IsColor(Color::Green()));
}

}  // namespace
}  // namespace kelt::test
