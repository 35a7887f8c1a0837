/*
 * Walks a hero through a small forest and checks which objects the chunk streamer places, keeps
 * and removes, then tests the reader of its cut file alone. SetUp writes a project and enters the
 * scene; a walk moves the hero, waits for the streamer's callback and lets old cells expire, after
 * which placed names and reference counts are compared. Scripts reach the streamer through a Lua
 * global that Enter sets, so Enter has to come before a walk. The reader tests feed in damaged or
 * hand-built bytes and look at the error text.
 */
#include "maps_fixture.h"
#include "platform/base/error.h"
#include "platform/gfx/renderers/mesh_filter.h"
#include "platform/gfx/renderers/mesh_renderer.h"
#include "platform/world/content/scenes.h"
#include "scene/chunks/auto_load_scene.h"
#include "scene/chunks/cut_xml.h"
#include "support/vectors.h"

namespace kelt::test {
namespace {

using testing::HasSubstr;
using testing::UnorderedElementsAre;

/// Made by another implementation of the format, as was foreign_type.bytes, a list of System.Version. It holds:
///
///   goName            template  material  position    cells
///   Scene/Trees/Oak   Tree      Bark      1, 2, 3     (0, 0)                 turned by 90 degrees, scaled 2, 3, 4
///   Scene/Trees/Elm   Tree      Bark      -4, 0, 2    (-1, 0)
///   Scene/Wall        Wall      Stone     16, 0, 4    (1, 0) (2, 0) (3, 0)
///   Scene/Trees/Far   Tree      Bark      100, 0, 4   (12, 0)
///   Bare              Marker    (null)    0, 0, 100   (0, 12)
///   Nowhere/Lost      Marker    Absent    1, 0, 100   (0, 12)                inactive
///   Scene/Absent      Absent    Stone     2, 0, 100   (0, 12)
Bytes Forest() { return files::ReadBytes(KELT_FIXTURES "/forest_cut.bytes"); }

// Only the root has a MeshFilter, so Placed names a prop once. The child has a bare renderer,
// which shows whether lighting meant for the root spills over.
std::string Prop(std::string_view mesh, std::string_view material) {
  return fmt::format(R"({{"components": [{{"type": "MeshFilter", "sharedMesh": "@{}"}},
                                         {{"type": "MeshRenderer", "sharedMaterials": ["@{}"]}}],
                         "children": [{{"name": "Top", "components": [{{"type": "MeshRenderer"}}]}}]}})",
                     mesh, material);
}

// Cells are 8 units wide: x = 100 falls in cell 12 because 100 / 8 = 12.5. An object is wanted
// while one of its cells is among the nine around the hero.
class ChunkStreamerTest : public MapsTest {
 protected:
  void SetUp() override {
    project.Write("Assets/Cuts/Forest.bytes", Forest());
    project.Write("Assets/Scenes/Forest.scene", R"({"objects": [
      {"name": "Scene", "children": [{"name": "Trees"}]},
      {"name": "Hero"},
      {"name": "Streamer", "components": [{"type": "AutoLoadScene", "file": "/Cuts/Forest.bytes"}]}]})");
    Add("Mirvs/Props/Tree.template", Prop("Sphere", "Bark"));
    // Marker has no MeshFilter, so Placed leaves out the objects made from it. No Absent template
    // or material is added, which the records Absent and Lost rely on.
    Add("Mirvs/Props/Wall.template", Prop("Cube", "Stone"));
    Add("Mirvs/Props/Marker.template", "{}");
    Add("Mirvs/Materials/Bark.material", R"({"shader": "Kelt/Lit"})");
    Add("Mirvs/Materials/Stone.material", R"({"shader": "Kelt/Lit"})");
    project.Install();
    Enter();
  }

  // Loading the scene again makes new objects, so the global and the tagged hero have to be set
  // afresh each time.
  void Enter() {
    Run(R"(
      SceneManager.LoadLevel('Forest')
      streamer = SceneObject.Find('Streamer'):GetComponent('AutoLoadScene')
      streamer.tagObj = SceneObject.Find('Hero'))");
  }
  // Moves the hero without running a frame; the streamer reacts in a later Step.
  static void MoveTo(float x, float z = 0) { SceneObject::Find("Hero")->transform().SetPosition({x, 0, z}); }
  /// Until the nine cells are complete, and the ones left behind have gone.
  void WalkTo(float x, float z = 0) {
    MoveTo(x, z);
    // A delegate is spent after one call, so each walk clears the flag and sets a new one, after
    // the move.
    Run("complete = false streamer:SetCurChunkLoadDelegate(function() complete = true end)");
    ASSERT_TRUE(StepUntilLua("complete")) << log.text();
    // A cell left behind goes after four frames, so six are enough to clear it.
    Step(6);
  }
  static std::vector<std::string> Placed() {
    std::vector<std::string> names;
    for (const auto& filter : FindObjectsOfType<MeshFilter>()) names.push_back(filter->name());
    return names;
  }
};

TEST_F(ChunkStreamerTest, ObjectsComeAndGoAsTheHeroWalksOutAndBack) {
  // The second visit loads everything again after it was given back, which would show state left
  // over from the first.
  for (int visit = 0; visit < 2; ++visit) {
    // 7.9 is still in cell 0, so cells -1 to 1 are near: Elm is in -1, Oak in 0 and the wall
    // begins in 1.
    WalkTo(7.9f);
    EXPECT_THAT(Placed(), UnorderedElementsAre("Oak", "Elm", "Wall"));
    const Ref<SceneObject> oak = SceneObject::Find("/Scene/Trees/Oak");
    EXPECT_THAT(oak->transform().position(), IsAt({1, 2, 3}));
    // A turn of 90 degrees about y takes forward from +z to +x.
    EXPECT_THAT(oak->transform().forward(), IsAt({1, 0, 0}));
    EXPECT_THAT(oak->transform().localScale(), IsAt({2, 3, 4}));
    EXPECT_EQ(oak->GetComponent<MeshFilter>()->sharedMesh(), Mesh::Sphere());
    const auto renderers = oak->GetComponentsInChildren<MeshRenderer>();
    EXPECT_EQ(renderers[0]->sharedMaterial()->name(), "Bark");
    EXPECT_EQ(renderers[0]->lightmapIndex, 2);
    EXPECT_EQ(renderers[0]->lightmapScaleOffset, (Vector4{0.5f, 0.25f, 0.125f, 0.1f}));
    EXPECT_EQ(renderers[1]->lightmapIndex, -1);
    // Oak and Elm each hold the template once.
    EXPECT_EQ(Count("mirvs/props/tree"), 2);

    // 8 is the first position of cell 1. Cells 0 to 2 are near now, and Elm in -1 goes.
    WalkTo(8);
    EXPECT_THAT(Placed(), UnorderedElementsAre("Oak", "Wall"));
    // The cell that placed the wall is left behind, but its last one is still near.
    const Ref<SceneObject> wall = SceneObject::Find("Wall");
    // 33 / 8 gives cell 4, with 3 to 5 near. The wall lies in 1, 2 and 3, so its last cell alone
    // keeps it.
    WalkTo(33);
    EXPECT_THAT(Placed(), UnorderedElementsAre("Wall"));
    // The reference was taken before the walk, so this shows that the same wall survived and was
    // not placed anew.
    EXPECT_TRUE(wall && wall->GetComponent<MeshRenderer>()->sharedMaterial());
    WalkTo(100);
    EXPECT_THAT(Placed(), UnorderedElementsAre("Far"));
    WalkTo(200);
    EXPECT_EQ(assets.GetCacheInfo(), "");
  }
  // Rounds down to cell -1, with -2 to 0 near. Cutting off the fraction would give cell 0 and
  // bring in the wall.
  WalkTo(-0.5f);
  EXPECT_THAT(Placed(), UnorderedElementsAre("Oak", "Elm"));
  EXPECT_THAT(log.errors(), testing::IsEmpty());
}

TEST_F(ChunkStreamerTest, WhatIsAlreadyHeldPlacesAnObjectAtOnce) {
  WalkTo(0);
  const int trees = Count("mirvs/props/tree"), bark = Count("mirvs/materials/bark");
  // The oak still holds the template and the material, so the far tree needs no request.
  MoveTo(100);
  // A single frame: too few for the old cells to expire, so Oak and Elm keep their holds and Far
  // adds one.
  Step();
  EXPECT_THAT(Placed(), testing::Contains("Far"));
  EXPECT_EQ(Count("mirvs/props/tree"), trees + 1);
  EXPECT_EQ(Count("mirvs/materials/bark"), bark + 1);
  Step(6);
  EXPECT_THAT(Placed(), UnorderedElementsAre("Far"));
  WalkTo(200);
  EXPECT_EQ(assets.GetCacheInfo(), "");
}

TEST_F(ChunkStreamerTest, ACellOutlivesThreeFramesAwayButNotFour) {
  WalkTo(0);
  const Ref<SceneObject> oak = SceneObject::Find("Oak");
  // The order matters: oak refers to the first object, which has to survive the pass of three
  // frames to be there for the pass of four.
  for (const int frames : {3, 4}) {
    MoveTo(200);
    Step(frames);
    MoveTo(0);
    Step();
    EXPECT_EQ(static_cast<bool>(oak), frames == 3);
  }
}

TEST_F(ChunkStreamerTest, TheCallbackComesOnceAndMaySetTheNextOrEndTheScene) {
  WalkTo(0);
  // The first callback adds 1 and sets the second, which adds 10. A total of 11 means that each
  // ran once and that the new delegate was not wiped when the first returned.
  Run(R"(
    calls = 0
    streamer:SetCurChunkLoadDelegate(function()
      calls = calls + 1
      streamer:SetCurChunkLoadDelegate(function() calls = calls + 10 end)
    end))");
  Step(5);
  EXPECT_EQ(Eval<int>("calls"), 11);
  // Here the callback ends the scene that its own streamer belongs to.
  Run("streamer:SetCurChunkLoadDelegate(function() SceneManager.LoadLevel('Loading') end)");
  Step(2);
  EXPECT_EQ(assets.GetCacheInfo(), "");
}

TEST_F(ChunkStreamerTest, LeavingTheSceneAtAnyMomentGivesEverythingBack) {
  // Cuts the loading off after 0 to 13 frames, so that the scene is left at different stages of
  // it.
  for (int frames = 0; frames < 14; ++frames) {
    Enter();
    Step(frames);
    Scenes::Load("Loading");
    Step(8);
    EXPECT_THAT(Placed(), testing::IsEmpty()) << frames;
    EXPECT_EQ(assets.GetCacheInfo(), "") << frames;
  }
  EXPECT_THAT(log.errors(), testing::IsEmpty());
}

TEST_F(ChunkStreamerTest, IncompleteRecordsDoNotHoldUpTheirCell) {
  // z = 100 is cell 12, home of Bare, Lost and Absent. The walk itself asserts that the cell
  // completes despite the missing material and template.
  WalkTo(0, 100);
  EXPECT_THAT(SceneObject::Find("/Bare")->transform().position(), IsAt({0, 0, 100}));
  // Its parent Nowhere is not in the scene, so Lost stands at the root. It is inactive, hence the
  // second argument to find it.
  EXPECT_FALSE(SceneObject::Find("/Lost", true)->activeSelf());
  EXPECT_TRUE(log.Contains("DownloadAssetCallBack: obj is null, item.asset = mirvs/Props/Absent,check!!!"));
  WalkTo(200);
  EXPECT_EQ(assets.GetCacheInfo(), "");
}

TEST_F(ChunkStreamerTest, ADamagedFileIsLoggedOnceAndCanBeReplaced) {
  const Ref<AutoLoadScene> streamer = FindObjectOfType<AutoLoadScene>();
  // No frame has run since Enter, so the streamer meets the shortened file first. The exchange
  // keeps the sound asset for later.
  const Ref<TextAsset> sound = std::exchange(streamer->file, New<TextAsset>(ToBytes(ByteSpan(Forest()).first(3000))));
  // Ten frames but one error: a file that failed is not read again in each frame.
  Step(10);
  EXPECT_THAT(log.errors(), testing::ElementsAre(HasSubstr("[AutoLoadScene] LoadFile")));
  streamer->file = sound;
  WalkTo(0);
  EXPECT_THAT(Placed(), testing::SizeIs(3));
}

using CutFileTest = ClientTest;

// Gives an empty string when the file is read. Only Error is caught, so any other exception still
// fails the test.
std::string ComplaintAbout(ByteSpan file) {
  try {
    ReadCutFile(file);
    return "";
  } catch (const Error& error) {
    return error.what();
  }
}

TEST_F(CutFileTest, SurvivesTruncationAndCorruption) {
  Bytes file = Forest();
  EXPECT_EQ(ReadCutFile(file).size(), 7u);
  for (size_t i = 0; i < file.size(); i += 13) {
    // Each shortened file has to be refused, the empty one at i = 0 included.
    EXPECT_NE(ComplaintAbout(ByteSpan(file).first(i)), "") << i;
    file[i] ^= 0x85;
    // The result is not checked, since a changed byte may still leave a readable file. What counts
    // is that nothing but Error is thrown.
    ComplaintAbout(file);
    // The same XOR again restores the byte, so each pass damages just one.
    file[i] ^= 0x85;
  }
}

TEST_F(CutFileTest, RefusesForeignTypesAndBombs) {
  EXPECT_THAT(ComplaintAbout(files::ReadBytes(KELT_FIXTURES "/foreign_type.bytes")), HasSubstr("System.Version"));

  // Files of nothing but object arrays, each a kind, an id and a length followed by its elements.
  constexpr uint8_t kArray = 16, kReference = 9, kNulls = 14, kEnd = 11;
  ByteWriter file;
  // An empty writer means a new file, so the opening bytes go in before its first record.
  const auto record = [&](uint8_t kind, std::initializer_list<int32_t> fields) {
    if (file.size() == 0) file.WriteBytes(Bytes{0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0});
    file.Write<uint8_t>(kind);
    file.WriteBytes(Int32s(fields));
  };
  // Take leaves the writer empty, which makes the next record start a new file.
  const auto complaint = [&] {
    record(kEnd, {});
    return ComplaintAbout(file.Take());
  };

  // The array's one element refers to the array itself, a cycle.
  record(kArray, {1, 1});
  record(kReference, {1});
  EXPECT_THAT(complaint(), HasSubstr("references nest"));
  record(kArray, {1, 1});
  record(kReference, {2});
  EXPECT_THAT(complaint(), HasSubstr("no record has the id 2"));
  // A few dozen bytes claim two billion elements, and a single run of nulls claims to fill them.
  record(kArray, {1, 2'000'000'000});
  record(kNulls, {2'000'000'000});
  EXPECT_THAT(complaint(), HasSubstr("far more data"));
  // Each array's element is the next array, 99,999 deep, which unlimited recursion would not
  // survive.
  for (int id = 1; id < 100'000; ++id) record(kArray, {id, 1});
  EXPECT_THAT(complaint(), HasSubstr("records nest"));
  // Each array refers four times to the next, so 29 levels unfold to 4^29 paths from a short file.
  // Neither cycles nor deep records are involved, only the total size.
  for (int id = 1; id < 30; ++id) {
    record(kArray, {id, 4});
    for (int i = 0; i < 4; ++i) record(kReference, {id + 1});
  }
  record(kArray, {30, 0});
  EXPECT_THAT(complaint(), HasSubstr("far more data"));
}

TEST_F(CutFileTest, TheXmlFormIsRead) {
  const XmlElement element = XmlElement::Parse(R"(<?xml version="1.0"?><object name="Oak">
    <materials><!-- one --><m>/Materials/Bark.material</m></materials>
    <transform><position><x>1.5</x><y>2</y><z>3</z></position><rotation><x>0</x><y>90</y><z>0</z></rotation>
      <scale><x>2</x><y>2</y><z>-2</z></scale></transform>
    <lightmap><l><lightmapIndex> 3 </lightmapIndex>
      <lightmapScaleIffset><x>1</x><y>2</y><z>3</z><w>4</w></lightmapScaleIffset></l></lightmap></object>)");
  Vector3 pos, rot, sca;
  cut_xml::GetTransformData(element, pos, rot, sca);
  EXPECT_EQ((std::array{pos, rot, sca}), (std::array<Vector3, 3>{{{1.5f, 2, 3}, {0, 90, 0}, {2, 2, -2}}}));
  // The path gains the mirvs prefix and loses its extension, and the XML comment is passed over.
  EXPECT_THAT(cut_xml::GetMaterials(element), testing::ElementsAre("mirvs/Materials/Bark"));
  // The index is read despite the spaces around it. The element name lightmapScaleIffset is
  // matched in this spelling.
  EXPECT_THAT(cut_xml::GetLightmapData(element), testing::ElementsAre(testing::FieldsAre(3, Vector4{1, 2, 3, 4})));
  EXPECT_THAT(cut_xml::GetMaterials(XmlElement::Parse("<object/>")), testing::IsEmpty());
  EXPECT_THROW(XmlElement::Parse("<object>"), Error);
}

TEST_F(CutFileTest, ATagGathersCellsAndLighting) {
  const Ref<FilterTag> tag = SceneObject::Create()->AddComponent<FilterTag>();
  // Corners are 16 apart here: -20 rounds down to -32 and 40 to 32, while z from 1 to 15 stays
  // within the row at 0.
  tag->checkBounds(Bounds::FromMinMax({-20, 0, 1}, {40, 5, 15}));
  std::vector<Vector3> corners;
  for (const auto& [x, column] : tag->set) {
    for (const auto& [z, corner] : column) corners.push_back(corner);
  }
  EXPECT_EQ(corners, (std::vector<Vector3>{{-32, 0, 0}, {-16, 0, 0}, {0, 0, 0}, {16, 0, 0}, {32, 0, 0}}));

  const Ref<MeshRenderer> renderer = tag->owner().AddComponent<MeshRenderer>();
  renderer->lightmapIndex = 5;
  tag->SaveLightSetting();
  // Overwrites the index, so that the 5 below can only come from the saved data.
  renderer->lightmapIndex = 0;
  tag->LoadLightSetting(tag->data);
  EXPECT_EQ(renderer->lightmapIndex, 5);
  EXPECT_THAT(tag->matList, testing::IsEmpty());
}

}  // namespace
}  // namespace kelt::test
