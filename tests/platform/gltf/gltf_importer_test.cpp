/*
 * Builds one small glTF model in memory, as JSON with a separate buffer or packed into a single
 * GLB, and imports it through a temporary project. Good models are instantiated and judged by the
 * pixels they draw or by the components and clips they yield. The failure tests edit the same JSON
 * text or cut the GLB short, and expect an Error each time or, for inserted numbers, often enough.
 * The JSON, ModelBuffer and the expected positions depend on each other, so a change to one offset
 * or vertex has to be carried through all of them.
 */
#include "platform/gltf/gltf_importer.h"

#include "platform/animation/animation_clip.h"
#include "platform/animation/clip_player.h"
#include "platform/base/byte_writer.h"
#include "platform/base/error.h"
#include "platform/base/text.h"
#include "platform/gfx/lighting/light.h"
#include "support/drawing_test.h"
#include "support/project.h"

namespace kelt::test {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::ThrowsMessage;

// A square of side 2 that faces +z, in two primitives: a textured one on "Sign", and a skinned one whose upper edge
// follows "Arm". The clip turns the arm a quarter about z.
constexpr std::string_view kModel = R"({
  "asset": {"version": "2.0"},
  "scenes": [{"nodes": [0, 1, 2]}],
  "nodes": [
    {"name": "Sign", "mesh": 0, "translation": [4, 2, 0]},
    {"name": "Body", "mesh": 1, "skin": 0},
    {"name": "Hips", "children": [3]},
    {"name": "Arm", "matrix": [1,0,0,0, 0,1,0,0, 0,0,1,0, 1,0,0,1]}],
  "skins": [{"joints": [2, 3], "inverseBindMatrices": 5}],
  "meshes": [
    {"name": "Sign", "primitives": [{"attributes": {"POSITION": 0, "TEXCOORD_0": 1}, "indices": 2, "material": 0}]},
    {"primitives": [{"attributes": {"POSITION": 0, "JOINTS_0": 3, "WEIGHTS_0": 4}, "mode": 6, "material": 1}]}],
  "materials": [
    {"name": "Paint", "pbrMetallicRoughness": {"baseColorTexture": {"index": 0}}},
    {"name": "Skin", "extensions": {"KHR_materials_unlit": {}}, "pbrMetallicRoughness": {"baseColorFactor": [1,1,0,1]}}],
  "textures": [{"source": 0, "sampler": 0}],
  "samplers": [{"magFilter": 9728}],
  "images": [{"uri": "quarters.png"}],
  "animations": [{"name": "Wave", "samplers": [{"input": 6, "output": 7}],
                  "channels": [{"sampler": 0, "target": {"node": 3, "path": "rotation"}}]}],
  "accessors": [
    {"bufferView": 0, "componentType": 5126, "count": 4, "type": "VEC3"},
    {"bufferView": 0, "byteOffset": 12, "componentType": 5126, "count": 4, "type": "VEC2"},
    {"bufferView": 1, "componentType": 5121, "count": 6, "type": "SCALAR"},
    {"bufferView": 1, "byteOffset": 8, "componentType": 5121, "count": 4, "type": "VEC4"},
    {"bufferView": 1, "byteOffset": 24, "componentType": 5121, "normalized": true, "count": 4, "type": "VEC4"},
    {"bufferView": 2, "componentType": 5126, "count": 2, "type": "MAT4"},
    {"bufferView": 2, "byteOffset": 128, "componentType": 5126, "count": 2, "type": "SCALAR"},
    {"bufferView": 2, "byteOffset": 136, "componentType": 5126, "count": 2, "type": "VEC4"}],
  "bufferViews": [
    {"buffer": 0, "byteLength": 80, "byteStride": 20},
    {"buffer": 0, "byteOffset": 80, "byteLength": 40},
    {"buffer": 0, "byteOffset": 120, "byteLength": 168}],
  "buffers": [{"uri": "model.bin", "byteLength": 288}]
})";

// Lays out the 288 bytes that the JSON's buffer views describe: vertices at 0, indices at 80,
// joints at 88, weights at 104, bind matrices at 120, key times at 248 and key rotations at 256.
Bytes ModelBuffer() {
  ByteWriter buffer;
  const auto floats = [&](std::initializer_list<float> values) {
    for (const float value : values) buffer.Write<float>(value);
  };
  // Four vertices of position and uv, 5 floats or 20 bytes each, which is the view's byteStride.
  // In glTF v runs downwards, so the lower corners have v = 1.
  floats({-1, -1, 0, 0, 1, 1, -1, 0, 1, 1, 1, 1, 0, 1, 0, -1, 1, 0, 0, 0});
  // Six indices and two bytes of padding, which put the joints at offset 8 of this view.
  buffer.WriteBytes(Bytes{0, 1, 2, 2, 3, 0, 0, 0});
  // The lower two vertices follow joint 0 and the upper two joint 1. The 9s name joints that don't
  // exist, but their weight is 0, so the importer has to ignore them instead of refusing the
  // model.
  buffer.WriteBytes(Bytes{0, 9, 9, 9, 0, 9, 9, 9, 1, 0, 0, 0, 1, 0, 0, 0});
  buffer.WriteBytes(Bytes{255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0});
  floats({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
  // Matrices are stored column by column, so the -1 is a shift along x: the inverse of the arm's
  // rest position at x = 1.
  floats({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -1, 0, 0, 1});
  // Key times 0 and 1, then two quaternions in x, y, z, w order: no turn, and -90 degrees about z,
  // whose half angle gives -0.7071 and 0.7071.
  floats({0, 1, 0, 0, 0, 1, 0, 0, -0.70710678f, 0.70710678f});
  return buffer.Take();
}

Bytes AsGlb(std::string json, const Bytes& buffer) {
  // GLB chunks must be a multiple of 4 bytes long, and JSON is padded with spaces. The binary
  // chunk needs no padding because the buffer's 288 bytes already fit.
  json.resize((json.size() + 3) / 4 * 4, ' ');
  ByteWriter file;
  file.WriteText("glTF");
  // Version, length of the whole file and length of the JSON chunk. The 28 is the 12-byte file
  // header plus two chunk headers of 8 bytes.
  for (const size_t field : {size_t{2}, 28 + json.size() + buffer.size(), json.size()}) file.Write<uint32_t>(field);
  file.WriteText("JSON" + json);
  file.Write<uint32_t>(buffer.size());
  // The length of 4 takes in the literal's closing zero byte, which is part of the chunk's type.
  file.WriteText({"BIN", 4});
  file.WriteBytes(buffer);
  return file.Take();
}

class GltfImporterTest : public DrawingTest {
 protected:
  GltfImporterTest() {
    InstallGltfImporter();
    // Red and green above blue and white.
    project.Write("Assets/Res/quarters.png",
                  Image{2, 2, {{0, 0, 255}, {255, 255, 255}, {255, 0, 0}, {0, 255, 0}}}.EncodePng());
    project.Write("Assets/Res/model.bin", ModelBuffer());
    // From the front, a model must look as it does in any other viewer.
    camera->transform().SetPosition({0, 0, 10});
    camera->transform().SetEulerAngles({0, 180, 0});
  }

  TestProject project;
};

TEST_F(GltfImporterTest, AModelIsLitTexturedAndNotMirrored) {
  // A buffer without a uri stands for the GLB's own binary chunk, so no model.bin is read here.
  const Bytes glb = AsGlb(text::ReplaceAll(kModel, R"("uri": "model.bin", )", ""), ModelBuffer());
  const Ref<SceneObject> model = Instantiate(project.Load<SceneObject>("hero.glb", glb));
  SceneObject::Create("Sun")->AddComponent<Light>()->transform().SetEulerAngles({60, 180, 0});

  const Image picture = Keep(NextPicture());
  // The sign's centre, (4, 2), is drawn at (80 + 40, 50 + 20), and each quarter of the texture
  // covers 10 pixels. Mirroring would swap red and green. The 0.7 shows that the material is lit;
  // the model has no normals, so they must be derived from its triangles.
  EXPECT_EQ(FindPixels(picture, Color::Red() * 0.7f), (Rect{110, 70, 10, 10}));
  EXPECT_EQ(FindPixels(picture, Color::Green() * 0.7f), (Rect{120, 70, 10, 10}));
  EXPECT_EQ(FindPixels(picture, Color::Blue() * 0.7f), (Rect{110, 60, 10, 10}));
  const Ref<Transform> sign = model->transform().Find("Sign");
  EXPECT_NEAR(camera->WorldToScreenPoint(sign->position()).x, 120, 1e-3);
  EXPECT_EQ(sign->GetComponent<Renderer>()->sharedMaterial()->name(), "Paint");
}

TEST_F(GltfImporterTest, ASkinnedModelTakesThePoseOfItsClip) {
  // The settings file has to exist before the model is loaded. "#Wave" refers to the clip inside
  // the model's own file.
  project.Write("Assets/Res/hero.gltf.import", R"({"components": [{"type": "ClipPlayer", "clip": "#Wave"}]})");
  Instantiate(project.Load<SceneObject>("hero.gltf", kModel));
  constexpr Color kSkin = {1, 1, 0};
  EXPECT_EQ(FindPixels(NextPicture(), kSkin), (Rect{70, 40, 20, 20}));

  // The upper corners have swung clockwise about (1, 0), to (2, 0) and (2, 2).
  StepSeconds(1.2);
  const Image posed = Keep(NextPicture());
  // This pixel is (1.8, 1.6) in the model, which only the turned shape covers. The next one,
  // (-0.8, 0.8), was covered at rest and has been left behind.
  EXPECT_THAT(ColorAt(posed, {98, 66}), IsColor(kSkin));
  EXPECT_THAT(ColorAt(posed, {72, 58}), IsColor(Color::Black()));
}

TEST_F(GltfImporterTest, OptionsPickAClipOrReplaceAMaterial) {
  project.Write("Assets/Res/wave.gltf.import", R"({"clip": "Wave", "loop": ["Wave"]})");
  const Ref<AnimationClip> clip = project.Load<AnimationClip>("wave.gltf", kModel);
  EXPECT_TRUE(clip->isLooping());
  // The channel targets node 3 by number; the track has to name it by its path from the model's
  // root.
  EXPECT_EQ(clip->tracks().at(0).path, "Hips/Arm");

  project.Write("Assets/Res/gold.material", R"({"shader": "Kelt/Unlit"})")
      .Write("Assets/Res/hero.gltf.import", R"({"materials": {"Paint": "gold.material"}, "shader": "Game/Hero"})");
  const auto renderers = project.Load<SceneObject>("hero.gltf", kModel)->GetComponentsInChildren<Renderer>(true);
  EXPECT_EQ(renderers.at(0)->sharedMaterial()->name(), "gold");
  // Created after the model was loaded, so the material must find its shader by name later on.
  // Paint was replaced by its own entry, which leaves the shader option to the other material.
  const auto shader = New<Shader>("@shader Game/Hero\n@fragment\nvoid main() {}");
  EXPECT_EQ(renderers.at(1)->sharedMaterial()->shader(), shader);
}

TEST_F(GltfImporterTest, AMalformedFileIsAnErrorThatNamesIt) {
  // Each `good` text carries enough of its surroundings to match the model in one place. For
  // example, a count of 5 makes accessor 0 end at 4 * 20 + 12 = 92, beyond its view's 80 bytes. A
  // text that no longer matched would leave the model valid, and the missing error would fail the
  // test.
  const struct {
    const char *good, *bad, *error;
  } cases[] = {
      {R"("asset")", "asset", "not a glTF file"},
      {"model.bin", "../../../etc/passwd", "outside Assets/"},
      {"quarters.png", "gone.png", "\"gone.png\" is missing"},
      {R"("count": 4, "type": "VEC3")", R"("count": 5, "type": "VEC3")", "mesh 0: accessor 0"},
      {R"("count": 4, "type": "VEC2")", R"("count": 3, "type": "VEC2")", "uv has 3 entries for 4"},
      {R"("byteOffset": 120)", R"("byteOffset": 1200000)", "accessor 6"},
      {R"("POSITION": 0, "T)", R"("POSITION": 77, "T)", "no accessor 77"},
      {R"("indices": 2)", R"("indices": 4)", "does not have 1 numbers"},
      {R"("children": [3])", R"("children": [3, 2])", "node 2 is in the scene twice"},
      {R"("joints": [2, 3])", R"("joints": [2])", "uses bone 1 of 1"},
      {R"("material": 1)", R"("material": 5)", "no material 5"},
      {R"("mode": 6)", R"("mode": 1)", "only triangles"},
  };
  for (const auto& c : cases) {
    EXPECT_THAT([&] { project.Load<SceneObject>("bad.gltf", text::ReplaceAll(kModel, c.good, c.bad)); },
                ThrowsMessage<Error>(AllOf(HasSubstr("bad.gltf"), HasSubstr(c.error))))
        << c.bad;
  }
}

TEST_F(GltfImporterTest, NoWrongNumberAndNoTruncationCrashesIt) {
  // Only an Error counts as a refusal; another exception fails the test, and a crash ends it.
  const auto refuses = [&](const char* name, const auto& content) {
    project.Write(std::string("Assets/Res/") + name + ".glb", content);
    try {
      project.BuildBundle(name);
      return false;
    } catch (const Error&) {
      return true;
    }
  };
  int refusals = 0;
  for (size_t at = 1; at < kModel.size(); ++at) {
    // Stops at the first digit of each number. The prefix is inserted, not substituted, so 4
    // becomes -14 and 70004.
    if (!std::isdigit(kModel[at]) || std::isdigit(kModel[at - 1])) continue;
    for (const char* prefix : {"-1", "7000"}) refusals += refuses("wrong", std::string(kModel).insert(at, prefix));
  }
  // Not every change is wrong, since a translation of 70004 is legal, so only a minimum is asked
  // for.
  EXPECT_GT(refusals, 100);

  const Bytes glb = AsGlb(text::ReplaceAll(kModel, R"("uri": "model.bin", )", ""), ModelBuffer());
  // Cuts every 4 bytes through the headers and again near the end, where the buffer lies, and
  // every 97 bytes through the long JSON between them. The full size is excluded, so each cut file
  // must be refused, the empty one included.
  for (size_t size = 0; size < glb.size(); size += size < 32 || size + 320 > glb.size() ? 4 : 97) {
    EXPECT_TRUE(refuses("short", ByteSpan(glb).first(size))) << size;
  }
}

}  // namespace
}  // namespace kelt::test
