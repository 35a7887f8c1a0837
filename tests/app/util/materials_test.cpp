#include "app/app_test.h"
#include "app/util/util.h"
#include "assets/asset_const.h"
#include "platform/base/files.h"
#include "platform/gfx/post/post_process_layer.h"
#include "platform/gfx/renderers/mesh_renderer.h"
#include "platform/gfx/renderers/skinned_mesh_renderer.h"
#include "platform/gfx/textures/texture_2d.h"
#include "platform/gui/widgets/texture_widget.h"
#include "support/project.h"

namespace kelt::test {
namespace {

using ::testing::ElementsAre;

class MaterialsTest : public AppTest {
 protected:
  template <class Kind>
  Ref<Renderer> Add(const Ref<SceneObject>& object, std::initializer_list<std::string_view> shaders) {
    Util::Materials materials;
    for (const std::string_view shader : shaders) materials.push_back(New<Material>(Shader::Find(shader)));
    const Ref<Renderer> renderer = object->AddComponent<Kind>();
    renderer->SetSharedMaterials(materials);
    return renderer;
  }

  Ref<SceneObject> NewChild() {
    const Ref<SceneObject> child = SceneObject::Create();
    child->transform().SetParent(&body->transform());
    return child;
  }

  static std::vector<std::string> ShadersOf(const Ref<Renderer>& renderer) {
    std::vector<std::string> names;
    for (const Ref<Material>& material : renderer->sharedMaterials()) names.push_back(material->shader()->name());
    return names;
  }

  Ref<SceneObject> body = SceneObject::Create("Body");
};

TEST_F(MaterialsTest, AddingAndRemovingByShaderKeepsTheCopiesInUseAlive) {
  const Ref<Renderer> renderer = Add<MeshRenderer>(body, {Shader::kLit, Shader::kUnlit});
  const Ref<Material> shared = renderer->sharedMaterial();
  Util::SetMaterialToGo(body, std::string(Shader::kTransparent), true);
  Util::SetMaterialToGo(body, std::string(Shader::kUnlit), false);
  Step();
  EXPECT_THAT(ShadersOf(renderer), ElementsAre(Shader::kLit, Shader::kTransparent));
  EXPECT_NE(renderer->sharedMaterial(), shared);
  EXPECT_TRUE(shared);
  EXPECT_THROW(Util::SetMaterialToGo(body, "No/Such", true), Error);
}

TEST_F(MaterialsTest, TheRegisterDestroysCopiesThatWereReplaced) {
  const Ref<Renderer> renderer = Add<MeshRenderer>(NewChild(), {Shader::kLit, Shader::kUnlit});
  renderer->owner().SetActive(false);
  Util::CopyRegister copies;
  Util::SetInstanceMaterials(copies, body, true);
  const Util::Materials first = copies.at(renderer);
  EXPECT_EQ(Util::GetInstanceMaterialNum(), 2);

  renderer->SetSharedMaterial(Material::Default());
  Util::SetInstanceMaterials(copies, body, true);
  Step();
  EXPECT_FALSE(first[0]);
  EXPECT_TRUE(first[1]);
  EXPECT_EQ(copies.at(renderer), renderer->sharedMaterials());

  DestroyImmediate(first[1]);
  Util::ClearEmptyMaterialInstance(copies);
  Step();
  EXPECT_TRUE(copies.empty());
  EXPECT_EQ(Util::GetInstanceMaterialNum(), 0);
}

TEST_F(MaterialsTest, ColoursGoToTheActiveSkinnedRenderersWhenThereAreAny) {
  const Color red = {1, 0, 0, 1};
  EXPECT_EQ(Util::SetRoleMainColor(body, red), Color::White());
  const Ref<Renderer> own = Add<MeshRenderer>(body, {Shader::kLit});
  const Ref<Renderer> shown = Add<SkinnedMeshRenderer>(NewChild(), {Shader::kLit});
  const Ref<Renderer> hidden = Add<SkinnedMeshRenderer>(NewChild(), {Shader::kLit});
  hidden->owner().SetActive(false);
  Util::SetRoleMainColor(body, red);
  EXPECT_EQ(shown->propertyBlock().GetColor("_Color"), red);
  EXPECT_TRUE(own->propertyBlock().isEmpty());
  EXPECT_TRUE(hidden->propertyBlock().isEmpty());
}

TEST_F(MaterialsTest, APictureArrivesWhetherOrNotItsFileAndWidgetExist) {
  StartGame();
  const std::string packaged = AssetConst::localStreamURI + "bg.png";
  files::WriteWhole(packaged, New<Texture2D>(5, 3)->EncodeToPNG());
  const Ref<TextureWidget> widget = body->AddComponent<TextureWidget>();
  const Ref<TextureWidget> doomed = NewChild()->AddComponent<TextureWidget>();
  int arrived = 0;
  const auto count = [&](const Ref<Texture2D>&) { ++arrived; };
  log.Clear();

  EXPECT_EQ(Util::SetTexture2DFromAllPath(2, 2, "RGB24", folder / "missing.png", widget, count)->width(), 2);
  const Ref<Texture2D> texture = Util::SetTexture2DFromAllPath(2, 2, "RGB24", packaged, widget, count);
  Util::SetTexture2DFromAllPath(2, 2, "RGB24", packaged, doomed, count);
  DestroyImmediate(doomed);
  ASSERT_TRUE(StepUntil([&] { return arrived == 3; }));
  EXPECT_EQ(texture->width(), 5);
  EXPECT_EQ(widget->texture(), texture);
  EXPECT_THAT(log.errors(), ::testing::IsEmpty());
  EXPECT_THROW(Util::GetTexture2DFromPath(2, 2, "Sepia", packaged), Error);
}

TEST_F(MaterialsTest, EarlyRequestsForAPostProcessingLayerAddOneAndSkipTheDead) {
  TestProject project;
  project.Write("Assets/Res/Mirvs/PostProcessing/PostProcessResources.data", R"({"type": "PostProcessResources"})");
  project.Install();
  StartGame();
  const Ref<SceneObject> doomed = NewChild();
  int answers = 0;
  for (const Ref<SceneObject>& camera : {doomed, body, body}) Util::DynamicAddLayerScript(camera, [&] { ++answers; });
  DestroyImmediate(doomed);
  log.Clear();
  ASSERT_TRUE(StepUntil([&] { return answers == 2; }));
  EXPECT_EQ(body->GetComponents<PostProcessLayer>().size(), 1u);
  EXPECT_THAT(log.errors(), ::testing::IsEmpty());

  Util::DynamicAddLayerScript(body, [&] { ++answers; });
  EXPECT_EQ(answers, 3);
}

}  // namespace
}  // namespace kelt::test
