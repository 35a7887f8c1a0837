/*
 * Builds bundles and scenes from small source files, opens them again and checks the assets,
 * objects and errors that come out. ContentTest writes one template that exercises many kinds of
 * stored field, and tests load it, clone it, sweep it or damage its bytes. Loading yields a
 * template outside the world, and Instantiate makes the clone that lives in it. Probe's shared
 * trail shows whether hooks ran, and log holds the errors that loads report instead of throwing.
 */
#include <gmock/gmock.h>

#include "platform/base/crypto.h"
#include "platform/base/error.h"
#include "platform/reflect/settings.h"
#include "platform/world/content/bundle_file.h"
#include "platform/world/content/resources.h"
#include "platform/world/content/scenes.h"
#include "platform/world/probe.h"
#include "support/project.h"

namespace kelt::test {
namespace {

using ::testing::HasSubstr;

// The sources mix the forms a reference can take. "/Art/words.txt" starts at Assets/,
// "../../Art/Arrow.template" starts at the folder of the template that holds it, and "Nocked",
// "./Nocked/Tip" and ".." name objects relative to the component's own object.
class ContentTest : public ProbeTest {
 protected:
  ContentTest() {
    project.Write("Assets/Art/words.txt", "well met");
    project.Write("Assets/Art/Arrow.template", R"({"components": [{"type": "Probe", "number": 1, "shade": "Dark"}],
                                                   "children": [{"name": "Tip"}]})");
    // "count" is the former name of Probe's number, so the 5 must arrive in number. The child both
    // uses the Arrow template and gives its own Probe values, which are laid over those of Arrow.
    project.Write("Assets/Res/Roles/Archer.template", R"({
      "tag": "Hero", "layer": "Water", "position": [1, 2, 3], "rotation": [0, 90, 0],
      "components": [{"type": "Probe", "count": 5, "tint": "#ff000080", "curve": {"keys": [[0, 1], [1, 3]]},
                      "text": "/Art/words.txt", "spawn": "../../Art/Arrow.template", "partner": "Nocked",
                      "sockets": [{"bone": "./Nocked/Tip", "slots": [4]}]}],
      "children": [{"name": "Nocked", "template": "/Art/Arrow.template", "active": false,
                    "components": [{"type": "Probe", "number": 2, "partner": ".."}]}]})");
  }

  TestProject project;
};

TEST_F(ContentTest, ATemplateBringsAllItNeedsAndStaysOutOfTheWorld) {
  // The bundle name is the path below Assets/Res in lower case, without the extension. The words
  // and the Arrow template are packed as needs of Archer, so the list of names leaves them out.
  const Ref<Bundle> bundle = project.OpenBundle("roles/archer");
  EXPECT_THAT(bundle->GetAllAssetNames(), ::testing::ElementsAre("Archer.template"));
  // Lookup ignores case and the extension is optional, and both spellings must give the same
  // loaded object.
  const Ref<SceneObject> archer = bundle->LoadAsset<SceneObject>("ARCHER");
  EXPECT_EQ(archer, bundle->LoadAsset("archer.template"));
  // A wrong type gives null rather than an error. The true extends the search to inactive objects,
  // and even so the template is not found in the world.
  EXPECT_FALSE(bundle->LoadAsset<TextAsset>("archer") || SceneObject::Find("Archer", true));
  EXPECT_EQ(Probe::TakeTrail(), "");

  const Ref<SceneObject> clone = Instantiate(archer);
  const Ref<Probe> probe = clone->GetComponent<Probe>();
  EXPECT_EQ(SceneObject::FindWithTag("Hero"), clone);
  EXPECT_EQ(clone->layer(), 4);
  // A turn of 90 degrees about y takes forward from +z to +x.
  EXPECT_NEAR(clone->transform().forward().x, 1, 1e-5);
  EXPECT_EQ(probe->number, 5);
  // Alpha 0x80 is 128 of 255, about 0.502, hence the tolerance.
  EXPECT_NEAR(probe->tint.a, 0.5, 0.01);
  EXPECT_FLOAT_EQ(probe->curve.Evaluate(0.5f), 2);
  EXPECT_EQ(probe->text->text(), "well met");
  EXPECT_TRUE(probe->spawn->isTemplate());
  // References inside the template have to point into the clone. Pointing at the template's own
  // Tip would move the wrong object.
  EXPECT_EQ(probe->sockets.at(0).bone, clone->transform().Find("Nocked/Tip"));
  // Arrow gives number 1 and shade Dark. The child overrides only number, so 2 and Dark must come
  // out together.
  EXPECT_EQ(std::pair(probe->partner->number, probe->partner->shade), std::pair(2, Shade::Dark));
  EXPECT_EQ(probe->partner->partner, probe);
  EXPECT_THAT(log.errors(), ::testing::IsEmpty());

  // Passing true destroys the loaded assets along with the bundle. The clone lives on, but its
  // reference to the text now reads as null.
  bundle->Unload(true);
  EXPECT_FALSE(bundle || archer || probe->text);
}

TEST_F(ContentTest, BuildErrorsNameTheSourceAndTheField) {
  // The expected text follows the path to the field, such as "sockets: [0]: bone" for a list
  // element or "Leg: position: y" for a child. From Assets/Res, "../../x.txt" climbs one folder
  // too far. The last source is cut off, so its error can give only a line.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"components": [{"type": "Probe", "number": "x"}]})", "Probe: number: Expected"},
      {R"({"components": [{"type": "Probe", "nmber": 1}]})", "nmber: Probe has no such stored field"},
      {R"({"components": [{"type": "Probe", "shade": "Pink"}]})", "shade: Shade has no value \"Pink\""},
      {R"({"components": [{"type": "Probe", "text": "lost.txt"}]})", "text: Assets/Res/lost.txt: there is no file"},
      {R"({"components": [{"type": "Probe", "text": "../../x.txt"}]})", "lies outside Assets/"},
      {R"({"components": [{"type": "Probe", "sockets": [{"bone": "Arm"}]}]})",
       "sockets: [0]: bone: there is no object"},
      {R"({"components": [{"type": "Transform"}]})", "no component class Transform"},
      {R"({"children": [{"name": "Leg", "position": [1, "2"]}]})", "Leg: position: y: Expected"},
      {R"({"children": [)", "line"},
  };
  for (const auto& [source, message] : cases) {
    project.Write("Assets/Res/Bad.template", source);
    EXPECT_THAT([&] { project.BuildBundle("bad"); }, ::testing::ThrowsMessage<Error>(::testing::AllOf(
                                                         HasSubstr("Assets/Res/Bad.template: "), HasSubstr(message))));
  }
}

// The literal is split after \x0d, \x1a and \x50 because the letters that follow are hex digits
// and would be read into the escape. The length 59 is given because std::string would otherwise
// stop at the first zero byte.
TEST_F(ContentTest, ReadsABundleLaidOutByHand) {
  // Its one entry is an LZ4 block: the literal "a", a match of 14 at distance 1, and the literals "bcdef".
  Bytes bytes =
      ToBytes(std::string("PAKX\1\0\0\0....\x0d"
                          "archive:/PAK-\1\0\0\0\5x.txt\5x.txt\4text\x14\x0a\x1a"
                          "a\1\0\x50"
                          "bcdef",
                          59));
  // One literal and 14 copies make fifteen a's, then come the five closing literals.
  EXPECT_EQ(Bundle::LoadFromMemory(bytes, crypto::Crc32(bytes))->LoadAsset<TextAsset>("x")->text(),
            "aaaaaaaaaaaaaaabcdef");
}

TEST_F(ContentTest, DamagedBundlesGiveNullAndAnError) {
  const Bytes sound = project.BuildBundle("roles/archer");
  // Two builds of the same sources must agree byte for byte.
  EXPECT_EQ(sound, project.BuildBundle("roles/archer"));
  const std::string path = folder.Write("archer.pakx", sound);
  EXPECT_TRUE(Bundle::LoadFromFile(path, crypto::Crc32(sound)));
  EXPECT_FALSE(Bundle::LoadFromFile(path, crypto::Crc32(sound) + 1) || Bundle::LoadFromFile(folder / "none.pakx"));
  EXPECT_TRUE(log.Contains("archer.pakx: the CRC is"));

  // Every third position is tried both as a changed byte and as a cut; at 0 the cut leaves empty
  // input. The XOR changes two bits, so the byte is sure to differ. Nothing is asked of the forged
  // bundle except that neither opening it nor loading its assets throws.
  for (size_t at = 0; at < sound.size(); at += 3) {
    Bytes flipped = sound;
    flipped[at] ^= 0x41;
    EXPECT_FALSE(Bundle::LoadFromMemory(flipped) || Bundle::LoadFromMemory({sound.begin(), sound.begin() + at})) << at;
    // With a matching CRC the damage gets past the check, as a forger's would.
    if (const Ref<Bundle> forged = Bundle::LoadFromMemory(flipped, crypto::Crc32(flipped))) forged->LoadAllAssets();
  }
}

TEST_F(ContentTest, AssetsLoadInTheBackgroundByPriority) {
  // A folder named *.bundle becomes one bundle, and its assets are named by their path inside it:
  // "a" and "deep/b".
  project.Write("Assets/Res/Notes.bundle/a.txt", "a").Write("Assets/Res/Notes.bundle/deep/b.txt", "b");
  const auto opening = Bundle::LoadFromFileAsync(folder.Write("notes.pakx", project.BuildBundle("notes")));
  ASSERT_TRUE(StepUntil([&] { return opening->isDone(); }));

  std::string order;
  // The request with the lower priority is made first, so the result "ba" can come only from the
  // priority and not from the order of the requests.
  for (const auto& [name, priority] : {std::pair{"a", 0}, {"deep/b", 5}}) {
    const auto request = opening->bundle()->LoadAssetAsync(name);
    request->SetPriority(priority);
    // The local handle is gone before Step runs the callback, so the raw pointer relies on the
    // loader keeping the request until then.
    request->OnCompleted([&order, asset = request.get()] { order += asset->asset().As<TextAsset>()->text(); });
  }
  Step();
  EXPECT_EQ(order, "ba");

  // A request whose bundle goes away must still finish, with an empty list, or whoever waits for
  // it would wait forever.
  const auto orphan = opening->bundle()->LoadAllAssetsAsync();
  opening->bundle()->Unload(false);
  Step();
  EXPECT_TRUE(orphan->isDone() && orphan->allAssets().empty());
}

TEST_F(ContentTest, TheSweepTakesOnlyWhatNothingHolds) {
  const Ref<Bundle> bundle = project.OpenBundle("roles/archer");
  // No local holds the template, so its text and spawn are reachable only through the clone's
  // fields.
  const Ref<SceneObject> clone = Instantiate(bundle->LoadAsset<SceneObject>("archer"));
  const auto sweep = [] {
    Resources::UnloadUnusedAssets();
    Step();
  };
  sweep();
  EXPECT_TRUE(clone->GetComponent<Probe>()->text && clone->GetComponent<Probe>()->spawn);

  // Destroy waits for the frame, and the Step inside sweep carries out both it and the unloading.
  // The bundle stays open and can load the asset afresh.
  Destroy(clone);
  sweep();
  EXPECT_TRUE(Objects::All<TextAsset>().empty() && Objects::All<SceneObject>().empty());
  EXPECT_TRUE(bundle->LoadAsset("archer"));
}

TEST_F(ContentTest, ANamedAssetComesFromAnotherOpenBundle) {
  const char* const source = R"({"components": [{"type": "Probe", "text": "@Motto"}]})";
  // With no Motto open yet, the field stays null and an error is logged, but the object still
  // loads. The name is looked up at load time, so the same source succeeds once motto.txt has been
  // loaded.
  EXPECT_FALSE(project.Load<SceneObject>("Early.template", source)->GetComponent<Probe>()->text);
  EXPECT_TRUE(log.Contains("needs the TextAsset @Motto"));
  const Ref<TextAsset> motto = project.Load<TextAsset>("motto.txt", "onward");
  EXPECT_EQ(project.Load<SceneObject>("Late.template", source)->GetComponent<Probe>()->text, motto);
}

TEST_F(ContentTest, ScenesReplaceTheWorld) {
  // Start is the firstScene and gets index 0 although Alpha sorts before it. The settings entry
  // replaces the default shade of a Probe whose scene data gives none.
  project.Write("project.json", R"({"firstScene": "Start", "settings": {"Probe.shade": "Dark"}})")
      .Write("Assets/Resources/Texts/hello.txt", "hi")
      .Write("Assets/Scenes/Alpha.scene", "{}")
      .Write("Assets/Scenes/Start.scene", R"({"objects": [
        {"name": "second", "components": [{"type": "Probe", "partner": "first"}]},
        {"name": "first", "components": [{"type": "Probe", "number": -1}]}]})")
      .Write("Assets/Res/Scenes/Map.scene", R"({"objects": [{"name": "ground"}]})")
      .Install();
  EXPECT_EQ(Resources::Load<TextAsset>("texts/hello")->text(), "hi");
  std::string loaded;
  Scenes::sceneLoaded().Add([&](const std::string& name, int index) { loaded += name + std::to_string(index); });

  ASSERT_TRUE(Scenes::Load("start"));
  // The object listed last is created first: its number is -1, which Probe returns as its
  // creationOrder.
  EXPECT_EQ(Probe::TakeTrail(), "first.create first.enable second.create second.enable ");
  const Ref<Probe> second = SceneObject::Find("/second")->GetComponent<Probe>();
  EXPECT_EQ(second->shade, Shade::Dark);
  const Ref<Probe> first = second->partner;
  // Marked so that it outlives the next scene change, while second, left unmarked, goes with its
  // scene.
  first->owner().KeepAcrossScenes();

  // A scene from a bundle can be loaded only while that bundle is open.
  EXPECT_FALSE(Scenes::LoadAsync("Map"));
  const Ref<Bundle> bundle = project.OpenBundle("scenes/map");
  EXPECT_TRUE(bundle->isSceneBundle());
  const auto load = Scenes::LoadAsync("Map");
  // While activation is withheld the load stops at 0.9 and the old world stays, however many
  // frames pass.
  load->allowSceneActivation = false;
  Step(5);
  EXPECT_EQ(load->progress(), 0.9f);
  EXPECT_TRUE(second && !SceneObject::Find("ground"));
  load->allowSceneActivation = true;
  Step();
  EXPECT_TRUE(load->isDone() && first && !second && SceneObject::Find("ground"));

  // The direct load of Alpha overtakes the pending one, which then counts as done without a
  // sceneLoaded call. That is why Map appears only once in loaded, with index -1 as a scene from a
  // bundle.
  const auto overtaken = Scenes::LoadAsync("Map");
  Scenes::Load("Alpha");
  Step(3);
  EXPECT_TRUE(overtaken->isDone());
  EXPECT_EQ(loaded, "Start0Map-1Alpha1");

  // The bundle is written directly, so the bad layer is met only on loading. The failed load
  // leaves Alpha active.
  Bundle::LoadFromMemory(
      BundleFile::Write("x", {{{"x.scene", "x.scene", "scene"}, ToBytes(R"({"children": [{"layer": 99}]})")}}));
  EXPECT_FALSE(Scenes::Load("x"));
  EXPECT_TRUE(log.Contains("there is no layer 99"));
  EXPECT_EQ(Scenes::activeSceneName(), "Alpha");
}

}  // namespace
}  // namespace kelt::test
