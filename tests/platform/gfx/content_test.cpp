/*
 * Writes assets into a temporary project, loads them one by one or as bundles, and checks the
 * objects, pictures and errors that result. Bundles are read ahead by worker threads and opened on
 * the test's own thread, so several tests change, drop or damage a reading between those two
 * steps. Errors come in two ways: some are thrown by the load itself, others are logged and
 * collected with TakeErrors. The last test builds a scene from a Lua script instead of from files.
 */
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/gfx/gfx_formats.h"
#include "platform/gfx/meshes/mesh.h"
#include "platform/gfx/post/builtin_effects.h"
#include "platform/gfx/post/post_process_profile.h"
#include "platform/gfx/textures/texture_2d.h"
#include "platform/script/lua_machine.h"
#include "platform/world/content/bundle_file.h"
#include "support/drawing_test.h"
#include "support/project.h"
#include "support/running_program.h"
#include "support/temp_dir.h"

namespace kelt::test {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::ThrowsMessage;

// Adds a project folder to the drawing fixture. Each test gets its own instance, so files written
// by one are not seen by another.
class GfxContentTest : public DrawingTest {
 protected:
  TestProject project;
};

TEST_F(GfxContentTest, ATemplateBringsItsMaterialShaderAndTexture) {
  // The halves are yellow and cyan, and the tint is magenta. Multiplied, they give red (1, 0, 0)
  // and blue (0, 0, 1), so the colours checked below need the texture, the tint and the keyword
  // together. Point filtering keeps the border between them sharp.
  project.Write("Assets/Art/halves.png", Image{2, 1, {{255, 255, 0}, {0, 255, 255}}}.EncodePng())
      .Write("Assets/Art/halves.png.import", R"({"filterMode": "Point"})")
      .Write("Assets/Art/tinted.shader", R"(@shader Game/Tinted
        @keywords TINTED
        @property _MainTex texture
        @property _Tint color 1 1 1 1
        @fragment
        void main() {
          #ifdef TINTED
          fragColor = texture(_MainTex, vUV) * _Tint;
          #endif
        })")
      .Write("Assets/Art/sign.material", R"({"shader": "tinted.shader", "keywords": ["TINTED"], "renderQueue": 2001,
        "properties": {"_MainTex": "halves.png", "_Tint": "#ff00ff"}})");
  // A path with a leading slash starts at the Assets folder, while the material names its shader
  // and texture relative to itself.
  const Ref<SceneObject> sign = Instantiate(project.Load<SceneObject>("sign.template", R"({"components": [
    {"type": "MeshFilter", "sharedMesh": "@Quad"}, {"type": "MeshRenderer", "sharedMaterial": "/Art/sign.material"}]})"));

  const Image picture = NextPicture();
  EXPECT_EQ(FindPixels(picture, Color::Red()), (Rect{75, 45, 5, 10}));
  EXPECT_EQ(FindPixels(picture, Color::Blue()), (Rect{80, 45, 5, 10}));
  const Ref<Material> material = sign->GetComponent<Renderer>()->sharedMaterial();
  EXPECT_EQ(material->name(), "sign");
  EXPECT_EQ(material->renderQueue(), 2001);
  // Loading the shader also made it known by the name it declares.
  EXPECT_EQ(Shader::Find("Game/Tinted"), material->shader());
}

TEST_F(GfxContentTest, ABundleReadOnAWorkerGivesThePicturesAsTheyWereBuilt) {
  const Image pattern{2, 2, {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255, 128}}};
  TempDir folder;
  const std::string file = folder.Write(
      "pattern.pakx", project.Write("Assets/Res/Icons/pattern.png", pattern.EncodePng()).BuildBundle("icons/pattern"));
  // With room for the picture it is decoded on the worker, and without it when the texture is made: alike.
  for (const int64_t memory : {int64_t{1} << 20, int64_t{0}}) {
    BundleReading reading(file, 0, memory);
    const Ref<Bundle> bundle = reading.Open();
    ASSERT_TRUE(bundle);
    const Ref<Texture2D> texture = bundle->LoadAsset<Texture2D>("pattern");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->image().pixels, pattern.pixels);
    bundle->ForgetPrepared();
    bundle->Unload(true);
  }

  // The second argument is the CRC to expect. Neither constructor reports anything; both errors
  // appear when the readings are opened.
  BundleReading wrongCrc(file, 1, 1 << 20);
  BundleReading missing(folder / "missing.pakx", 0, 1 << 20);
  // The first Open gives nothing, so the second one runs too, and the errors come in this order.
  EXPECT_FALSE(wrongCrc.Open() || missing.Open());
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(HasSubstr("CRC"), HasSubstr("missing.pakx")));
}

TEST_F(GfxContentTest, AReadingOpensTheFileAsItIsWhenOpened) {
  const Color32 red{255, 0, 0}, blue{0, 0, 255};
  const auto bundleOf = [this](Color32 color) {
    return project.Write("Assets/Res/Icons/dot.png", Image::Filled(1, 1, color).EncodePng()).BuildBundle("icons/dot");
  };
  const Bytes redBundle = bundleOf(red), blueBundle = bundleOf(blue);
  // One flipped bit in the last byte is enough to make the copy differ while its size stays the
  // same.
  Bytes damaged = redBundle;
  damaged.back() ^= 1;
  // The cases refer to the bundles built above and do not copy them, so those must outlive the
  // loop.
  struct Case {
    const char* change;
    const Bytes& before;
    std::optional<Color32> after;  // The file is removed without one.
  };
  // The worker has read the file before it changes.
  for (const auto& [change, before, after] :
       {Case{"replaced", redBundle, blue}, Case{"removed", redBundle, {}}, Case{"repaired", damaged, red}}) {
    SCOPED_TRACE(change);
    TempDir folder;
    const std::string file = folder.Write("dot.pakx", before);
    BundleReading reading(file, 0, 1 << 20);
    // Without this wait the worker might read the file only after the change, and the test would
    // pass without trying what it is for.
    ASSERT_TRUE(WaitUntil([&] { return reading.isRead(); }));
    if (after) {
      folder.Write("dot.pakx", *after == red ? redBundle : blueBundle);
    } else {
      files::Remove(file);
    }

    const Ref<Bundle> bundle = reading.Open();
    if (!after) {
      EXPECT_FALSE(bundle);
      // The content was already read, but a file that is gone when the reading is opened still
      // counts as an error.
      EXPECT_THAT(TakeErrors(), testing::ElementsAre(HasSubstr("dot.pakx")));
      continue;
    }
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->LoadAsset<Texture2D>("dot")->image().pixels, std::vector{*after});
    bundle->Unload(true);
  }
}

TEST_F(GfxContentTest, ADamagedPictureInAReadingIsReportedByItsLoadAlone) {
  const Bytes good = Image::Filled(4, 4, {0, 255, 0}).EncodePng();
  // No mipmaps, the first filter and wrap mode, and the file.
  const auto entry = [](std::string_view picture) {
    Bytes data{0, 0, 0};
    data.insert(data.end(), picture.begin(), picture.end());
    return data;
  };
  const auto item = [](std::string name, Bytes data) {
    return BundleFile::Item{{"Res/" + name + ".png", name, std::string(kTextureEntry)}, std::move(data)};
  };
  TempDir folder;
  // One picture is cut in half, and one merely starts like a PNG. The bundle itself is well
  // formed, so it opens and its good picture remains usable.
  const std::string file = folder.Write(
      "icons.pakx",
      BundleFile::Write("icons", {item("cut", entry(AsText(good).substr(0, good.size() / 2))),
                                  item("text", entry("\x89PNG, but not really")), item("good", entry(AsText(good)))}));
  BundleReading reading(file, 0, 1 << 20);
  const Ref<Bundle> bundle = reading.Open();
  ASSERT_TRUE(bundle);
  EXPECT_FALSE(bundle->LoadAsset<Texture2D>("cut") || bundle->LoadAsset<Texture2D>("text"));
  // Errors appear in the order of the loads, and the bundle's opening adds none of its own.
  EXPECT_THAT(TakeErrors(),
              testing::ElementsAre(HasSubstr("Cannot load Res/cut.png"), HasSubstr("Cannot load Res/text.png")));
  EXPECT_EQ(bundle->LoadAsset<Texture2D>("good")->image().pixels, Image::Filled(4, 4, {0, 255, 0}).pixels);
  bundle->Unload(true);
}

TEST_F(GfxContentTest, ManyReadingsShareAFewWorkersAndSomeMayBeDropped) {
  // Noise, so that each reading takes a while.
  Image pattern = Image::Filled(256, 256, {});
  uint32_t state = 1;
  for (Color32& pixel : pattern.pixels) {
    // The product wraps at 32 bits, as unsigned arithmetic does, and the fixed start gives the
    // same picture on each run. The bytes come from the top of the state because the low bits of
    // such a generator repeat after few steps.
    state = state * 1664525 + 1013904223;
    pixel = {static_cast<uint8_t>(state >> 24), static_cast<uint8_t>(state >> 16), static_cast<uint8_t>(state >> 8)};
  }
  TempDir folder;
  const std::string file = folder.Write(
      "pattern.pakx", project.Write("Assets/Res/Icons/pattern.png", pattern.EncodePng()).BuildBundle("icons/pattern"));
  // The first two start the workers, unless an earlier reading in this process has.
  const auto threads = [] { return files::ListFolders("/proc/self/task").size(); };
  std::vector<std::unique_ptr<BundleReading>> readings;
  for (int i = 0; i < 2; ++i) readings.push_back(std::make_unique<BundleReading>(file, 0, 1 << 20));
  // Counted after two readings, so the 62 that follow must be served without another thread.
  const size_t threadsWithTwo = threads();
  while (readings.size() < 64) readings.push_back(std::make_unique<BundleReading>(file, 0, 1 << 20));
  EXPECT_EQ(threads(), threadsWithTwo);

  // Every other one is dropped unopened. The rest open alike, whether a worker or this thread read them.
  for (size_t i = 0; i < readings.size(); i += 2) readings[i].reset();
  for (const std::unique_ptr<BundleReading>& reading : readings) {
    if (!reading) continue;
    const Ref<Bundle> bundle = reading->Open();
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->LoadAsset<Texture2D>("pattern")->image().pixels, pattern.pixels);
    // Unloaded on each turn, because the readings all bring the same bundle.
    bundle->Unload(true);
  }
}

TEST_F(GfxContentTest, AShaderIncludesOtherFilesAndErrorsNameThem) {
  project.Write("Assets/Lib/pass.glsl", "@include green.glsl\n@fragment\nvoid main() { fragColor = Green(); }")
      .Write("Assets/Lib/green.glsl", "vec4 Green() { return vec4(0, 1, 0, 1); }")
      .Write("Assets/Lib/broken.glsl", "\nfloat Broken() { return nothing; }")
      .Write("Assets/Lib/circle.glsl", "@include circle.glsl");
  // The shader includes pass.glsl from the Assets folder, which in turn finds green.glsl beside
  // itself.
  MakeShape(Mesh::Quad(), New<Material>(project.Load<Shader>("a.shader", "@shader A\n@include /Lib/pass.glsl")));
  EXPECT_THAT(ColorNowAt(), IsColor(Color::Green()));

  // An error in the shader's code does not stop the load: the shader arrives unsupported, and the
  // log names the included file with its own line, here 2 because of the leading line break.
  EXPECT_FALSE(
      project.Load<Shader>("b.shader", "@shader B\n@include /Lib/broken.glsl\n@include /Lib/pass.glsl")->isSupported());
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(HasSubstr("broken.glsl:2")));
  // A bad directive, by contrast, throws. Its line is counted in the outer file, so the included
  // lines before it do not shift it from 3.
  EXPECT_THAT([&] { project.Load<Shader>("c.shader", "@shader C\n@include /Lib/pass.glsl\n@cull Up"); },
              ThrowsMessage<Error>(HasSubstr("c.shader:3")));
  // The file includes itself, which must end in an error and not in endless reading.
  EXPECT_THAT([&] { project.Load<Shader>("d.shader", "@include /Lib/circle.glsl"); },
              ThrowsMessage<Error>(HasSubstr("circle.glsl:1")));
}

TEST_F(GfxContentTest, AMissingMeshOrTextureIsALoggedError) {
  project.Write("Assets/Res/skin.material", R"({"shader": "Kelt/Unlit", "properties": {"_MainTex": "@NoTexture"}})");
  Instantiate(project.Load<SceneObject>("ghost.template", R"({"components": [
    {"type": "MeshFilter", "sharedMesh": "@NoMesh"}, {"type": "MeshRenderer", "sharedMaterial": "skin.material"}]})"));
  // Without its mesh the object costs no draw call. The two errors may come in either order.
  EXPECT_EQ(DrawCallsOfAFrame(), 0);
  EXPECT_THAT(TakeErrors(), testing::UnorderedElementsAre(HasSubstr("NoMesh"), HasSubstr("NoTexture")));
}

TEST_F(GfxContentTest, AProfileOverridesWhatItsFileNames) {
  const auto profile =
      project.Load<PostProcessProfile>("dusk.profile", R"({"Bloom": {"intensity": 3, "active": false}})");
  const Ref<Bloom> bloom = profile->GetSetting("Bloom").As<Bloom>();
  EXPECT_EQ(bloom->intensity, 3);
  // Naming the effect in the file switches it on, and giving a value marks that value as
  // overriding. The threshold is not named, so it stays unmarked, and "active" is false only
  // because the file says so.
  EXPECT_TRUE(bloom->intensity.overrideState && bloom->enabled);
  EXPECT_FALSE(bloom->threshold.overrideState || bloom->active);
  EXPECT_TRUE(project.Load<PostProcessResources>("resources.data", R"({"type": "PostProcessResources"})"));
}

TEST_F(GfxContentTest, BuildErrorsNameTheFileAndTheField) {
  // Each message must hold the file's name as well as the reason, so that an author can find the
  // mistake from the message alone.
  const struct {
    const char *file, *content, *error;
  } cases[] = {
      {"a.material", R"({"shader": "S", "properties": {"_Color": [1, 2]}})", "properties: _Color: expected four"},
      {"b.material", R"({"shader": "S", "colour": 1})", "colour: a material has no such field"},
      {"c.shader", "@shader S\n@zwrite Maybe", "c.shader:2"},
      {"d.png", "not a picture", "neither PNG nor JPEG"},
      {"e.profile", R"({"Sparkle": {}})", "Sparkle: there is no such effect"},
  };
  for (const auto& c : cases) {
    EXPECT_THAT([&] { project.Load<Object>(c.file, c.content); },
                ThrowsMessage<Error>(AllOf(HasSubstr(c.file), HasSubstr(c.error))));
  }
}

TEST_F(GfxContentTest, AScriptBuildsAndTintsWhatIsDrawn) {
  // The texture is yellow and set for all shaders, and the block's colour is cyan. Their product
  // is green, which shows that both reach the drawing through a material that sets neither. The
  // two pcall checks expect errors: for a property number that was not handed out, and for reading
  // the vertices of a mesh whose data was given up on upload.
  LuaMachine lua;
  lua.Bind();
  lua.DoString(R"lua(
    local mesh = Mesh.New()
    mesh.vertices = {Vector3.New(0, 0, 0), Vector3.New(0, 4, 0), Vector3.New(4, 0, 0)}
    mesh:SetTriangles({0, 1, 2}, 0)
    local object = SceneObject.New("Triangle")
    object:AddComponent("MeshFilter").sharedMesh = mesh
    local renderer = object:AddComponent("MeshRenderer")
    renderer.sharedMaterial = Material.New(Shader.Find("Kelt/Unlit"))

    local texture = Texture2D.New(1, 1)
    texture:SetPixel(0, 0, Color.New(1, 1, 0))
    texture:Apply()
    Shader.globals:SetTexture("_MainTex", texture)
    local block = PropertyBlock.New()
    block:SetColor(Shader.PropertyToID("_Color"), Color.New(0, 1, 1))
    renderer:SetPropertyBlock(block)
    Camera.main.backgroundColor = Color.blue

    assert(renderer.material.name == "Kelt/Unlit (Instance)")
    assert(not pcall(block.SetFloat, block, 123456, 1))
    mesh:UploadMeshData(true)
    assert(not pcall(function() return mesh.vertices end))
  )lua");
  EXPECT_THAT(ColorNowAt({1, 1, 0}), IsColor(Color::Green()));
  // The triangle's long side runs where x + y = 4, so 1, 1 lies inside it and 3, 3 shows the
  // background.
  EXPECT_THAT(ColorNowAt({3, 3, 0}), IsColor(Color::Blue()));
}

}  // namespace
}  // namespace kelt::test
