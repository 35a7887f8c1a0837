#include "support/test_scene.h"

#include "platform/gfx/renderers/mesh_filter.h"
#include "platform/gfx/screen.h"
#include "platform/world/frame_loop.h"
#include "support/pixels.h"

namespace kelt::test {

Ref<Camera> MakeFlatCamera() {
  const Ref<SceneObject> object = SceneObject::Create("Main Camera");
  object->SetTag("MainCamera");
  object->transform().SetPosition({0, 0, -10});
  const Ref<Camera> camera = object->AddComponent<Camera>();
  camera->orthographic = true;
  camera->backgroundColor = Color::Black();
  return camera;
}

Ref<Material> MakeMaterial(Color color, std::string_view shader) {
  const Ref<Material> material = New<Material>(shader);
  material->SetMainColor(color);
  return material;
}

Ref<Material> MakeMaterialFromSource(std::string_view source) {
  return New<Material>(New<Shader>(source, "test.shader"));
}

Ref<SkinnedMeshRenderer> MakeOneBoneSkin(MeshData data, Renderer::Materials materials) {
  data.boneWeights.assign(data.positions.size(), {{0}, {1}});
  data.bindposes = {{}};
  const Ref<Transform> bone = &SceneObject::Create("Bone")->transform();
  const Ref<SkinnedMeshRenderer> skinned = SceneObject::Create("Skinned")->AddComponent<SkinnedMeshRenderer>();
  skinned->SetSharedMesh(New<Mesh>(std::move(data)));
  skinned->SetBones({bone});
  skinned->SetSharedMaterials(std::move(materials));
  skinned->SetUpdateWhenOffscreen(true);
  return skinned;
}

Ref<MeshRenderer> MakeShape(const Ref<Mesh>& mesh, const Ref<Material>& material, Vector3 position, float size) {
  const Ref<SceneObject> object = SceneObject::Create("Shape");
  object->transform().SetPosition(position);
  object->transform().SetLocalScale(Vector3::One() * size);
  object->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
  const Ref<MeshRenderer> renderer = object->AddComponent<MeshRenderer>();
  renderer->SetSharedMaterial(material);
  return renderer;
}

Ref<MeshRenderer> MakeSquare(Color color, Vector3 position, float size) {
  return MakeShape(Mesh::Quad(), MakeMaterial(color), position, size);
}

Image NextPicture() {
  FrameLoop::Step();
  return Screen::Capture();
}

Color ColorAtPoint(const Image& picture, const Ref<Camera>& camera, Vector3 point) {
  return ColorAt(picture, camera->WorldToScreenPoint(point).xy());
}

}  // namespace kelt::test
