/*
 * Draws small scenes with mesh, skinned, line and trail renderers, then checks the pixels, draw
 * calls and logged errors of the frames that follow. The fixture's helpers render a frame when
 * called, so a change made between two calls shows in the second. The expected rectangles rest on
 * 10 pixels to a unit with the world origin at pixel (80, 50): a square 2 units wide fills 20 by
 * 20 pixels from (70, 40). A smaller z is nearer to the camera.
 */
#include <random>

#include "platform/base/time.h"
#include "platform/gfx/renderers/line_renderer.h"
#include "platform/gfx/renderers/mesh_filter.h"
#include "platform/gfx/renderers/skinned_mesh_renderer.h"
#include "platform/gfx/renderers/static_batching.h"
#include "platform/gfx/renderers/trail_renderer.h"
#include "support/drawing_test.h"

namespace kelt::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using RendererTest = DrawingTest;

// Half alpha makes each pane an even mix with what was drawn before it, so the final colour tells
// the order of the draws.
Ref<MeshRenderer> MakeGlass(Color color, float z) {
  return MakeShape(Mesh::Quad(), MakeMaterial(color.WithAlpha(0.5f), Shader::kTransparent), {0, 0, z});
}

Ref<Transform> MakeBone(Vector3 position) {
  const Ref<Transform> bone = &SceneObject::Create("Bone")->transform();
  bone->SetPosition(position);
  return bone;
}

// A unit square whose lower edge follows bone 0 and whose upper edge follows bones 0 and 1 alike.
Ref<Mesh> MakeSkinnedSquare() {
  // A copy, so the shared quad keeps its own data. Vertices 1 and 2 form the upper edge.
  MeshData data = Mesh::Quad()->data();
  const BoneWeight shared = {{0, 1}, {0.5f, 0.5f}};
  data.boneWeights = {{}, shared, shared, {}};
  data.bindposes = {{}, {}};
  return New<Mesh>(data);
}

// The bones must come in the order of the mesh's bone indices. A mesh with several sub-meshes
// needs its materials replaced afterwards, since one is set here.
Ref<SkinnedMeshRenderer> MakeSkinned(const Ref<Mesh>& mesh, std::vector<Ref<Transform>> bones) {
  const auto renderer = SceneObject::Create("Skinned")->AddComponent<SkinnedMeshRenderer>();
  renderer->SetSharedMesh(mesh);
  renderer->SetBones(std::move(bones));
  renderer->SetSharedMaterials({MakeMaterial(Color::Red())});
  return renderer;
}

// Blue over red gives (0.5, 0, 0.5), and green over that (0.25, 0.5, 0.25). The white pane at z 1
// lies behind the opaque red square, so it must leave no trace.
TEST_F(RendererTest, TransparentObjectsBlendBackToFrontOverOpaqueOnes) {
  const Ref<MeshRenderer> front = MakeGlass(Color::Green(), -2);
  MakeGlass(Color::Blue(), -1);
  MakeGlass(Color::White(), 1);
  MakeSquare(Color::Red());
  EXPECT_THAT(ColorNowAt(), IsColor({0.25f, 0.5f, 0.25f}));

  // Sorting order outranks distance: green now goes first and blue last.
  front->sortingOrder = -1;
  EXPECT_THAT(ColorNowAt(), IsColor({0.25f, 0.25f, 0.5f}));
  // The render queue in turn outranks the sorting order, which is still -1.
  front->sharedMaterial()->SetRenderQueue(RenderQueue::kTransparent + 1);
  EXPECT_THAT(ColorNowAt(), IsColor({0.25f, 0.5f, 0.25f}));
}

TEST_F(RendererTest, OpaqueObjectsDrawFrontToBack) {
  const Ref<Material> material =
      MakeMaterialFromSource("@shader Overdraw\n@blend One One\n@fragment\nvoid main() { fragColor = vec4(0.25); }");
  // Each square adds 0.25 where it passes the depth test. With the nearest drawn first the other
  // two fail it, while back to front would add up to 0.75. The squares are created in neither
  // order.
  for (const float z : {3, 1, 2}) MakeShape(Mesh::Quad(), material, {0, 0, z});
  EXPECT_THAT(ColorNowAt(), IsColor(Color::White() * 0.25f));
}

// Random edits over 30 frames must leave the draw count equal to a plain test of each box against
// the frustum. The fixed seed repeats the same sequence of edits.
TEST_F(RendererTest, ExactlyWhatIsInViewIsDrawnWhileThingsMoveComeAndGo) {
  std::mt19937 random(7);
  const auto anywhere = [&] {
    std::uniform_real_distribution<float> coordinate(-20, 20);
    return Vector3{coordinate(random), coordinate(random), coordinate(random)};
  };
  const Ref<Material> material = MakeMaterial(Color::Red());
  std::vector<Ref<MeshRenderer>> renderers(600);
  // Layers 0 and 1 are seen and layer 2 is not, which the count below repeats.
  camera->cullingMask = 0b011;
  for (int frame = 0; frame < 30; ++frame) {
    int inView = 0;
    for (Ref<MeshRenderer>& renderer : renderers) {
      if (!renderer) renderer = MakeShape(Mesh::Cube(), material, anywhere(), 1);
      SceneObject& object = renderer->owner();
      const auto dice = random() % 30;
      if (dice == 0) object.transform().SetPosition(anywhere());
      // A nudge of at most 0.2 units on each axis, next to the jump across the whole range above.
      if (dice == 1) object.transform().Translate(anywhere() / 100);
      if (dice == 2) object.SetActive(!object.activeSelf());
      if (dice == 3) object.SetLayer(random() % 3);
      if (dice == 4) DestroyImmediate(&object);
      // The object may have been destroyed just above, so the renderer is tested first and cuts
      // the rest short. A destroyed one is replaced in the next frame.
      inView += renderer && object.activeSelf() && object.layer() != 2 &&
                TestPlanesAABB(camera->frustumPlanes(), {object.transform().position(), Vector3::One()});
    }
    ASSERT_EQ(DrawCallsOfAFrame(), inView) << "frame " << frame;
  }
}

TEST_F(RendererTest, BoundsFollowTheParentTheMeshAndItsEdits) {
  const Ref<Transform> parent = MakeBone({100, 0, 0});
  const Ref<MeshRenderer> renderer = MakeSquare(Color::Red());
  renderer->transform().SetParent(parent, false);
  EXPECT_EQ(DrawCallsOfAFrame(), 0);
  // A position that is not a number has to count as out of view, and must not spoil the bounds for
  // the valid position that follows.
  parent->SetPosition({NAN, 0, 0});
  EXPECT_EQ(DrawCallsOfAFrame(), 0);
  parent->SetPosition({});
  EXPECT_EQ(DrawCallsOfAFrame(), 1);

  const auto mesh = New<Mesh>(Mesh::Quad()->data());
  renderer->GetComponent<MeshFilter>()->SetSharedMesh(mesh);
  // The shifts add up to 100, 0 and 100, so the mesh is in view only after the second. Bounds kept
  // from before an edit would give the wrong count.
  for (const float shift : {100, -100, 100}) {
    for (Vector3& position : mesh->Edit().positions) position.x += shift;
    EXPECT_EQ(DrawCallsOfAFrame(), shift < 0 ? 1 : 0);
  }
}

// Mirroring one axis reverses the winding of the triangles, so face culling has to allow for it or
// the square vanishes.
TEST_F(RendererTest, ANegativeScaleKeepsTheFrontInFront) {
  MakeSquare(Color::Red())->transform().SetLocalScale({-2, 2, 2});
  EXPECT_THAT(ColorNowAt(), IsColor(Color::Red()));
}

TEST_F(RendererTest, ABrokenMeshIsOneLoggedErrorAndADestroyedOneIsNothing) {
  const auto mesh = New<Mesh>(Mesh::Quad()->data());
  // The quad has vertices 0 to 3, so index 4 is the first one out of range.
  mesh->EditSubMeshes()[0][1] = 4;
  MakeShape(mesh, MakeMaterial(Color::Red()));
  // Two frames are drawn but one error is expected, so the report must not repeat every frame.
  EXPECT_EQ(DrawCallsOfAFrame() + DrawCallsOfAFrame(), 0);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("vertex 4 of 4")));
  mesh->EditSubMeshes()[0][1] = 1;
  EXPECT_EQ(CountPixels(NextPicture(), Color::Red()), 400);
  DestroyImmediate(mesh);
  EXPECT_EQ(DrawCallsOfAFrame(), 0);
}

// The lower edge follows the bone at (2, 0) and the upper one the average of both bones, (2, 2).
// The square thus spans y from -0.5 to 2.5, or 30 pixels. The renderer's own position and rotation
// must not matter.
TEST_F(RendererTest, SkinningOnTheDeviceMatchesTheBakedPose) {
  const auto skinned = MakeSkinned(MakeSkinnedSquare(), {MakeBone({2, 0, 0}), MakeBone({2, 4, 0})});
  skinned->transform().SetPosition({0, -3, 0});
  skinned->transform().SetEulerAngles({0, 0, 90});
  const Image posed = NextPicture();
  EXPECT_EQ(FindPixels(posed, Color::Red()), (Rect{95, 45, 10, 30}));

  const auto baked = New<Mesh>();
  // The baked mesh is drawn through the renderer's transform, so baking has to cancel that
  // transform for the pictures to match.
  skinned->BakeMesh(baked);
  skinned->SetSharedMesh(baked);
  EXPECT_EQ(CountDifferences(NextPicture(), posed), 0);
}

TEST_F(RendererTest, UpdatingOffScreenCullsByThePose) {
  const Ref<Transform> bone = MakeBone({});
  const auto skinned = MakeSkinned(MakeSkinnedSquare(), {bone, bone});
  skinned->transform().SetPosition({100, 0, 0});
  EXPECT_EQ(DrawCallsOfAFrame(), 0);
  // The renderer stays at x 100 while its bone is at the origin, so only bounds taken from the
  // pose find it in view.
  skinned->SetUpdateWhenOffscreen(true);
  EXPECT_THAT(ColorNowAt(), IsColor(Color::Red()));
  bone->SetPosition({100, 0, 0});
  EXPECT_EQ(DrawCallsOfAFrame(), 0);
}

TEST_F(RendererTest, CombinedMeshesKeepTheirOwnBonesAndMaterials) {
  const Ref<Mesh> part = MakeSkinnedSquare();
  const auto combined = New<Mesh>();
  combined->CombineMeshes(std::vector<CombineInstance>{{part}, {part}}, false, false);
  const Ref<Transform> left = MakeBone({-3, 0, 0}), right = MakeBone({3, 0, 0});
  // The second part's bone indices 0 and 1 have to become 2 and 3 in the combined mesh, or both
  // squares would land on the left bone.
  const auto skinned = MakeSkinned(combined, {left, left, right, right});
  skinned->SetSharedMaterials({MakeMaterial(Color::Red()), MakeMaterial(Color::Green())});
  const Image picture = NextPicture();
  EXPECT_EQ(FindPixels(picture, Color::Red()), (Rect{45, 45, 10, 10}));
  EXPECT_EQ(FindPixels(picture, Color::Green()), (Rect{105, 45, 10, 10}));
}

TEST_F(RendererTest, AStaticBatchIsOneCallForEachMaterialAndItsMembersStayTheirOwn) {
  const Ref<SceneObject> root = SceneObject::Create("Scene");
  const Ref<Material> materials[] = {MakeMaterial(Color::Red()), MakeMaterial(Color::Green())};
  std::vector<Ref<MeshRenderer>> members;
  for (int i = 0; i < 40; ++i) {
    // Members stand 2 units apart from x -7, so only the first 8 of the 40 are in view.
    members.push_back(MakeShape(Mesh::Quad(), materials[i % 2], {i * 2.0f - 7, 0, 0}, 1));
    members.back()->transform().SetParent(&root->transform());
  }
  // A mirrored member must keep its front face when its vertices are merged with the others.
  members[5]->transform().SetLocalScale({-1, 1, 1});
  const Image separate = NextPicture();
  StaticBatching::Combine(root);
  const int64_t triangles = Graphics::stats().triangles;
  EXPECT_EQ(DrawCallsOfAFrame(), 2);
  // Two triangles for each of the 8 visible members: the batch must not draw those out of view.
  EXPECT_EQ(Graphics::stats().triangles - triangles, 8 * 2);
  EXPECT_EQ(CountDifferences(NextPicture(), separate), 0);

  members[0]->SetEnabled(false);
  DestroyImmediate(&members[2]->owner());
  members[4]->transform().Translate({0, 3, 0});
  members[6]->material()->SetMainColor(Color::Blue());
  const Image changed = NextPicture();
  // Of the four visible red members, 0 is disabled, 2 destroyed and 6 turned blue through a
  // material of its own. Member 4 remains, moved to (1, 3).
  EXPECT_EQ(FindPixels(changed, Color::Red()), (Rect{85, 75, 10, 10}));
  EXPECT_EQ(CountPixels(changed, Color::Blue()), 100);
  EXPECT_EQ(CountPixels(changed, Color::Green()), 400);
  DestroyImmediate(root);
  EXPECT_EQ(DrawCallsOfAFrame(), 0);
}

TEST_F(RendererTest, ALineFacesTheCameraWhicheverWayItRuns) {
  const auto line = SceneObject::Create("Line")->AddComponent<LineRenderer>();
  line->SetSharedMaterial(MakeMaterial(Color::Red()));
  line->SetWidthMultiplier(2);
  // The repeated point makes a segment with no length and so no direction, which must not leave a
  // gap.
  line->SetPositions({{-3, 0, 0}, {0, 0, 0}, {0, 0, 0}, {3, 0, 0}});
  EXPECT_EQ(FindPixels(NextPicture(), Color::Red()), (Rect{50, 40, 60, 20}));
  line->SetPositions({{0, 3, 0}, {0, -3, 0}});
  EXPECT_EQ(FindPixels(NextPicture(), Color::Red()), (Rect{70, 20, 20, 60}));
}

TEST_F(RendererTest, ATrailCoversTheLastStretchAndThenFades) {
  const auto trail = SceneObject::Create("Trail")->AddComponent<TrailRenderer>();
  trail->SetSharedMaterial(MakeMaterial(Color::Red()));
  trail->time = 0.35f;
  Image picture;
  for (int x = -5; x <= 5; ++x) {
    trail->transform().SetPosition({static_cast<float>(x), 0, 0});
    Time::Advance(0.1);
    picture = NextPicture();
  }
  // The head moves one unit every 0.1 seconds. Points aged 0 to 0.3 seconds, at x 5 down to 2, are
  // within the 0.35 second limit, and the one aged 0.4 is gone.
  EXPECT_EQ(FindPixels(picture, Color::Red()), (Rect{100, 45, 30, 10}));
  for (int i = 0; i < 4; ++i) {
    Time::Advance(0.1);
    picture = NextPicture();
  }
  EXPECT_EQ(CountPixels(picture, Color::Red()), 0);
}

}  // namespace
}  // namespace kelt::test
