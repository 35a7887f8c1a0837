/*
 * Plays clips baked into a small texture and reads the current clip and frame back from where a
 * green square appears on screen. The fixture writes the texture, material and template into the
 * project, then loads the soldier through `Resourcer`. The tests command it from Lua and step a
 * quarter of a second at a time, which is one frame at the clips' rate of 4.
 */
#include "render/character/gpu_animator.h"

#include "render/render_test.h"

namespace kelt::test {
namespace {

using testing::ElementsAre;

// Clips of five rows. In each frame, the square is the frame's number to the right and the clip's number up.
class GpuAnimatorTest : public RenderTest {
 protected:
  GpuAnimatorTest() {
    Image poses{4, 15, {}};
    for (int row = 0; row < poses.height; ++row) {
      // Ten levels make about one unit of shift, as 10 / 127.5 * 12.7 is roughly 1. Red carries
      // the row within the clip, and green the clip.
      const Color32 way = {static_cast<uint8_t>(128 + row % 5 * 10), static_cast<uint8_t>(128 + row / 5 * 10), 128};
      poses.pixels.insert(poses.pixels.end(), 4, way);
    }
    project.Write("Assets/Art/poses.png", poses.EncodePng());
    project.Write("Assets/Art/baked.material", R"({"shader": "GameX/GPUAnimation", "properties": {
      "_AnimTex": "poses.png", "_RowsPerClip": 5, "_Range": 12.7, "_Color": "#000000", "_Glossiness": 0,
      "_EmissionColor": "#00ff00"}})");
    // A clip's last frame is its length times its rate: 1 * 4 gives frames 0 to 4, which fill its
    // five rows. The clip at `defaultAnimIndex` is not the first to play; it follows a finished
    // "attack01".
    Package("Roles/Soldier.template", R"({"components": [
      {"type": "MeshFilter", "sharedMesh": "@Quad"}, {"type": "MeshRenderer", "sharedMaterials": ["/Art/baked.material"]},
      {"type": "GPUAnimator", "defaultAnimIndex": 1, "animClipInfos": [
        ["walk", 1, 4, true], ["die", 1, 4, false], {"name": "attack01", "length": 0.5, "frameRate": 4}]}]})");
    soldier = Resourcer::Get("Roles", "Soldier")->GetComponent<GPUAnimator>();
    SetGlobal("soldier", soldier);
  }

  /// The frame and the clip that the next pictures show, a quarter of a second apart.
  static std::string Watch(int pictures) {
    std::vector<std::string> seen;
    for (int i = 0; i < pictures; ++i) {
      Step(1, 0.25);
      const Rect square = FindPixels(Screen::Capture(), Color::Green()).value_or(Rect());
      // The text reads clip first, then frame. Ten pixels make a unit and the origin is at pixel
      // (80, 50). A picture without green gives "-5:-8", which matches no pose.
      seen.push_back(fmt::format("{}:{}", square.center().y / 10 - 5, square.center().x / 10 - 8));
    }
    return text::Join(seen, " ");
  }

  Ref<GPUAnimator> soldier;
};

TEST_F(GpuAnimatorTest, AClipLoopsHoldsOrHandsOver) {
  EXPECT_EQ(Watch(6), "0:1 0:2 0:3 0:4 0:0 0:1");
  Run("soldier:Play('attack01')");
  // "attack01" ends at frame 0.5 * 4 = 2 and hands over to clip 1, which does not loop and holds
  // its frame 4.
  EXPECT_EQ(Watch(9), "2:1 2:2 1:0 1:1 1:2 1:3 1:4 1:4 1:4");
}

TEST_F(GpuAnimatorTest, ACrowdSharesOneMaterialAndEachHasItsOwnPose) {
  Step(2, 0.25);
  const Ref<SceneObject> second = Resourcer::Get("Roles", "Soldier", {-6, -3, 0}, {});
  Step(1, 0.25);
  const Image picture = Keep(Screen::Capture());
  // The first soldier is at frame 3. The second started two frames later, so it is at frame 1, one
  // unit to the right of its own position at -6.
  EXPECT_THAT(ColorAtPoint(picture, camera, {3, 0, 0}), IsColor(Color::Green()));
  EXPECT_THAT(ColorAtPoint(picture, camera, {-5, -3, 0}), IsColor(Color::Green()));
  EXPECT_EQ(second->GetComponent<Renderer>()->sharedMaterial(), soldier->GetComponent<Renderer>()->sharedMaterial());

  // The override reaches this soldier without touching the shared material. With a range of 0 its
  // pose no longer shifts it, and it appears at the origin.
  Run("soldier:SetMpbFloat('_Range', 0)");
  EXPECT_THAT(ColorNowAt(), IsColor(Color::Green()));
}

TEST_F(GpuAnimatorTest, BadRequestsAreWarningsAndChangeNothing) {
  log.Clear();
  Run("soldier:Play('fly') soldier:SetAnimIndex(3) soldier:SetFrameIndex(4) soldier:SetFrameIndex(5)");
  // Frame 4 was a valid request and gave no warning, yet the next picture shows frame 1: setting a
  // frame does not move the clip's clock.
  EXPECT_EQ(Watch(1), "0:1");
  // With no clips even index 0 is invalid, so the call and the update each warn instead of reading
  // the empty list.
  Run("soldier.animClipInfos = {} soldier:SetFrameIndex(0) soldier:Update()");
  EXPECT_THAT(log.texts(LogKind::Warning),
              ElementsAre("Animation not found: fly", "Invalid animation index: 3", "Invalid frame index: 5",
                          "Invalid animation index: 0", "Invalid animation index: 0"));
}

}  // namespace
}  // namespace kelt::test
