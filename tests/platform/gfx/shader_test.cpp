/*
 * Feeds shader sources and materials to the renderer and checks the resulting colours, exceptions
 * and logged errors. Malformed directives throw while the shader is being constructed, whereas
 * code that fails to compile is logged and drawn in magenta. Several tests change global shader
 * values, keywords or the level of detail step by step, so their statements depend on the order
 * they stand in.
 */
#include "platform/base/error.h"
#include "platform/gfx/meshes/mesh.h"
#include "platform/gfx/shading/builtin_shaders.h"
#include "platform/gfx/textures/texture_2d.h"
#include "support/drawing_test.h"

namespace kelt::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;
using ShaderTest = DrawingTest;

constexpr Color kMagenta = {1, 0, 1};

TEST_F(ShaderTest, EveryBuiltInShaderCompilesPlainAndSkinned) {
  const std::vector<Ref<Shader>> shaders = Objects::All<Shader>();
  // The lower bound keeps the loop from passing on an empty or partly filled list.
  EXPECT_GE(shaders.size(), 9u);
  for (const Ref<Shader>& shader : shaders) {
    EXPECT_TRUE(shader->isSupported()) << shader->name();
    EXPECT_TRUE(shader->Program(0, {"ALPHA_TEST"}, true)) << shader->name();
  }
}

TEST_F(ShaderTest, AMalformedDirectiveNamesItsLine) {
  const std::pair<const char*, const char*> cases[] = {
      {"@shader A\n\n@blend SrcAlpha Twice", "a.shader:3: \"Twice\" is none of Zero, One"},
      {"@shader A\n@queue Transparent+x", "a.shader:2: \"Transparent+x\" is not a queue"},
      {"@shader A\n@property _C color 1 1", "a.shader:2: a value is missing"},
      {"@shader A\n@cull Off On", "a.shader:2: \"On\" is one word too many"},
      {"@shader A\n@stencil", "a.shader:2: @stencil is not a directive"},
      {"@shader A\n@pass\n@fragment\nx\n@pass", "pass 1 has no @fragment"},
      {"@fragment\nx", "@shader is missing"},
  };
  for (const auto& [text, error] : cases) {
    // The matcher calls the lambda itself and catches what it throws, so the shader must be built
    // inside it.
    EXPECT_THAT([text = text] { New<Shader>(text, "a.shader"); }, ThrowsMessage<Error>(HasSubstr(error)));
  }
}

TEST_F(ShaderTest, OneThatDoesNotCompileIsLoggedWithFileAndLineAndDrawsMagenta) {
  const Ref<Material> material = MakeMaterialFromSource(
      "@shader Broken\n@property _Color color 1 1 1 1\nfloat one() { return 1.0; }\n@fragment\nvoid main() {\n"
      "  fragColor = nothing;\n}");
  EXPECT_FALSE(material->shader()->isSupported());
  MakeShape(Mesh::Quad(), material);
  // With the frame drawn by the next check this makes two, yet the log must hold just one compile
  // error and one about support.
  NextPicture();
  EXPECT_THAT(ColorNowAt(), IsColor(kMagenta));
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("test.shader:6"), HasSubstr("not supported")));
}

TEST_F(ShaderTest, AMaterialFindsItsShaderByNameOnceItIsLoaded) {
  MakeShape(Mesh::Quad(), New<Material>("Game/Late Comer"));
  EXPECT_THAT(ColorNowAt(), IsColor(kMagenta));
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("\"Game/Late Comer\" is missing")));

  const auto load = [](const std::string& color) {
    return New<Shader>("@shader Game/Late Comer\n@fragment\nvoid main() { fragColor = vec4(" + color + ", 1); }");
  };
  // The material is not touched again: it has to pick up the shader by name once one is loaded,
  // and again after that one is destroyed.
  const Ref<Shader> first = load("1, 0, 0");
  EXPECT_THAT(ColorNowAt(), IsColor(Color::Red()));
  DestroyImmediate(first);
  // The returned reference is dropped at once, and the shader must still be there to draw.
  load("0, 1, 0");
  EXPECT_THAT(ColorNowAt(), IsColor(Color::Green()));
}

// Each step sets a source that outranks those already set, so the colour changes only if the order
// of lookup holds. The second square shares the material but has no block, so it stays green when
// the first turns blue.
TEST_F(ShaderTest, ValuesComeFromTheBlockThenTheMaterialThenTheGlobalsThenTheDefault) {
  const Ref<Material> material =
      MakeMaterialFromSource("@shader A\n@property _Tint color 1 1 1 1\n@fragment\nvoid main() { fragColor = _Tint; }");
  const Ref<MeshRenderer> renderer = MakeShape(Mesh::Quad(), material);
  MakeShape(Mesh::Quad(), material, {3, 0, 0});
  EXPECT_THAT(ColorNowAt(), IsColor(Color::White()));
  Shader::globals().SetColor("_Tint", Color::Red());
  EXPECT_THAT(ColorNowAt(), IsColor(Color::Red()));
  material->SetColor("_Tint", Color::Green());
  EXPECT_THAT(ColorNowAt(), IsColor(Color::Green()));
  renderer->propertyBlock().SetColor("_Tint", Color::Blue());
  EXPECT_THAT(ColorNowAt(), IsColor(Color::Blue()));
  EXPECT_THAT(ColorNowAt({3, 0, 0}), IsColor(Color::Green()));
}

TEST_F(ShaderTest, KeywordsAndTheLevelOfDetailChooseWhatIsDrawn) {
  const Ref<Material> material = MakeMaterialFromSource(R"(@shader A
    @keywords OWN GLOBAL
    @lod 300
    @fallback Kelt/Unlit
    @fragment
    void main() {
      fragColor = vec4(0);
      #ifdef OWN
      fragColor.r = 1.0;
      #endif
      #ifdef GLOBAL
      fragColor.g = 1.0;
      #endif
    })");
  MakeShape(Mesh::Quad(), material);
  material->EnableKeyword("OWN");
  EXPECT_THAT(ColorNowAt(), IsColor(Color::Red()));
  // Keywords of the material and global ones add up, so red and green give yellow.
  Shader::EnableKeyword("GLOBAL");
  EXPECT_THAT(ColorNowAt(), IsColor({1, 1, 0}));
  material->DisableKeyword("OWN");
  EXPECT_THAT(ColorNowAt(), IsColor(Color::Green()));
  // The shader's level of 300 is now above the maximum, so the fallback draws instead, in plain
  // white and without regard to the keyword still enabled.
  Shader::globalMaximumLOD = 200;
  EXPECT_THAT(ColorNowAt(), IsColor(Color::White()));
}

// What stands before the first pass applies to both. Each pass adds 0.25 to the channels it may
// write, so red gets 0.5, green 0.25 and blue nothing.
TEST_F(ShaderTest, PassesInheritTheSharedStateAndBlitRunsOneOrAll) {
  const Ref<Material> material = MakeMaterialFromSource(R"(@shader A
    @blend One One  // every pass adds
    @fragment
    void main() { fragColor = vec4(0.25); }
    @pass
    @colormask R
    @pass
    @colormask RG)");
  const auto target = New<RenderTexture>(4, 4);
  Graphics::Blit(nullptr, target, material);
  EXPECT_THAT(ColorAt(target->ReadPixels(), {}), IsColor({0.5f, 0.25f, 0}));
  // Pass 0 alone adds 0.25 to red on top of the earlier result. Pass 2 does not exist, so it must
  // log an error and leave the target as it was.
  Graphics::Blit(nullptr, target, material, 0);
  Graphics::Blit(nullptr, target, material, 2);
  EXPECT_THAT(ColorAt(target->ReadPixels(), {}), IsColor({0.75f, 0.25f, 0}));
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("no pass 2")));
}

TEST_F(ShaderTest, ARendererCopiesASharedMaterialOnce) {
  const Ref<Material> shared = MakeMaterial(Color::Red());
  shared->SetName("Cloth");
  shared->SetRenderQueue(2222);
  const Ref<MeshRenderer> renderer = MakeShape(Mesh::Quad(), shared);
  renderer->SetSharedMaterials({shared, nullptr, shared});

  // Asking for one material copies the first slot only, so slot 2 still holds the shared one.
  const Ref<Material> own = renderer->material();
  EXPECT_EQ(own->name(), "Cloth (Instance)");
  EXPECT_EQ(own->renderQueue(), 2222);
  EXPECT_EQ(renderer->sharedMaterials()[2], shared);
  // Asking for all of them keeps the copy made before, leaves the empty slot empty and copies the
  // third.
  EXPECT_THAT(renderer->materials(), ElementsAre(own, testing::IsFalse(), testing::Ne(shared)));
  own->SetMainColor(Color::Green());
  EXPECT_EQ(shared->color(), Color::Red());

  // Another renderer's copy is not this one's own.
  EXPECT_NE(MakeShape(Mesh::Quad(), own)->material(), own);
}

TEST_F(ShaderTest, TilingMovesTheTextureAndADestroyedOneReadsAsWhite) {
  const auto texture = New<Texture2D>(Image{2, 1, {{255, 0, 0}, {0, 255, 0}}});
  // Without filtering the two texels meet in a sharp edge, so exact rectangles can be expected.
  texture->SetFilterMode(FilterMode::Point);
  const Ref<Material> material = MakeSquare(Color::White())->sharedMaterial();
  material->SetMainTexture(texture);
  EXPECT_EQ(FindPixels(NextPicture(), Color::Green()), (Rect{80, 40, 10, 20}));
  // Half a texture of offset brings the green texel to the left half, and the right half wraps
  // round to red.
  material->SetMainTextureOffset({0.5f, 0});
  EXPECT_EQ(FindPixels(NextPicture(), Color::Green()), (Rect{70, 40, 10, 20}));
  DestroyImmediate(texture);
  EXPECT_THAT(ColorNowAt(), IsColor(Color::White()));
}

}  // namespace
}  // namespace kelt::test
