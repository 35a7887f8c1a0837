// Bundles from the update server: the container whole, and one entry of each asset format inside it, loaded into
// objects as a game would load them.

#include <array>
#include <memory>

#include "app/client.h"
#include "fuzz/fuzz_target.h"
#include "platform/base/files.h"
#include "platform/media/audio/audio_clip.h"
#include "platform/media/audio/sound_file.h"
#include "platform/world/content/bundle.h"
#include "platform/world/content/bundle_builder.h"
#include "platform/world/content/bundle_file.h"
#include "platform/world/content/scenes.h"
#include "platform/world/frame_loop.h"

namespace kelt::fuzz {

namespace {

// An input stores a format as an index into this list, taken modulo its 15 names: 12 and 27 both
// mean "sound". Reordering or inserting names changes what saved inputs stand for.
constexpr std::string_view kFormats[] = {"text", "template",   "scene",    "data",    "texture",
                                         "mesh", "shader",     "material", "profile", "atlas",
                                         "font", "font chain", "sound",    "clip",    "controller"};

// A long sound is decoded while it plays, as this stream does; a short one at once, by `LoadAudioData`.
void Stream(const Bytes& file) {
  SoundFile sound(std::make_shared<const Bytes>(file));
  std::array<int16_t, 4096> samples;
  // At most 16 blocks of 4096, or 65,536 samples, are decoded, which bounds the time a long sound
  // can take. A short read ends it sooner.
  for (int blocks = 0; blocks < 16 && sound.Read(samples) == samples.size(); ++blocks) {
  }
}

// A null bundle is an ordinary outcome here, as damaged bytes may not load at all.
void LoadEverything(const Ref<Bundle>& bundle) {
  if (!bundle) return;
  (void)bundle->GetAllAssetNames();
  for (const Ref<Object>& asset : bundle->LoadAllAssets()) {
    if (const Ref<AudioClip> clip = asset.As<AudioClip>()) clip->LoadAudioData();
  }
  // The scene is asked for by the fixed name "Entry", which `OneEntry` gives its entry and the
  // seed Entry.scene has as its stem.
  if (bundle->isSceneBundle()) (void)Scenes::Load("Entry");
  // One frame runs while the loaded objects exist and another after the unload, so both their life
  // and their removal are exercised.
  FrameLoop::Step();
  bundle->Unload(true);
  FrameLoop::Step();
}

// One entry of the chosen format, alone in its bundle.
void OneEntry(FuzzInput& input) {
  // The format byte must be taken before `Rest`, which uses up all that remains of the input.
  const std::string format(kFormats[input.Pick(std::size(kFormats))]);
  const Bytes data = ToBytes(input.Rest());
  LoadEverything(Bundle::LoadFromMemory(BundleFile::Write("fuzz", {{{"Fuzz/Entry", "Entry", format}, data}})));
  // The raw bytes are streamed even when the bundle gave no clip, so the decoder meets them either
  // way.
  if (format == "sound") Stream(data);
}

}  // namespace

void Setup() {
  ConfigureApplication();
  InstallClient();
}

void Run(FuzzInput& input) {
  // An even first byte means a whole container and an odd one a single entry, matching the 0 and 1
  // that `MakeSeeds` writes.
  if (input.Byte() % 2 == 0) {
    LoadEverything(Bundle::LoadFromMemory(ToBytes(input.Rest())));
  } else {
    OneEntry(input);
  }
}

// Small sources: a few of the sample game's, and a template and a scene that start nothing when loaded.
std::string SeedSources() {
  const std::string folder = EmptyFolder("seed");
  const std::string sample = KELT_SOURCES "/sample/game/Assets/";
  for (const std::string source : {"Art/hero.material", "Art/palette.png", "Art/emoticons.atlas", "Art/emoticons.png",
                                   "Res/Sound/UISound/Click.ogg", "Res/Mirvs/PostProcessing/map1_Dusk.profile",
                                   "Res/Animations/Wizard/Wizard.controller",
                                   "Res/Shader/Shader.bundle/Shader-MaskWithCutoutTex.shader", "Res/Font/HWKT.font"}) {
    // Folders are dropped: "Res/Sound/UISound/Click.ogg" lands as "Click.ogg", the name under
    // which `MakeSeeds` adds it.
    files::Copy(sample + source, paths::Join(folder, paths::FileName(source)));
  }
  files::WriteWhole(
      paths::Join(folder, "Hero.template"),
      R"({"components": [{"type": "MeshFilter"}, {"type": "MeshRenderer"}], "children": [{"name": "Hat"}]})");
  files::WriteWhole(paths::Join(folder, "Entry.scene"),
                    R"({"objects": [{"name": "Ground", "components": [{"type": "BoxCollider"}]}, {"name": "Sky"}]})");
  files::WriteWhole(paths::Join(folder, "note.txt"), "a plain note");
  return folder;
}

std::vector<Bytes> MakeSeeds() {
  const std::string folder = SeedSources();
  std::vector<Bytes> seeds;
  for (const std::string source :
       {"Hero.template", "Entry.scene", "hero.material", "emoticons.atlas", "Click.ogg", "map1_Dusk.profile",
        "Wizard.controller", "Shader-MaskWithCutoutTex.shader", "HWKT.font", "note.txt"}) {
    // A builder for each source keeps every seed small and limited to what that source needs.
    BundleBuilder builder(folder);
    builder.Add(source, paths::Stem(source));
    const Bytes bundle = builder.Finish("seed");
    seeds.push_back(SeedBuilder(0).Raw(bundle).Build());
    // The bundle is reopened to take each entry's bytes as the builder encoded them, because
    // `OneEntry` wraps that form and not the source file.
    const BundleFile file(bundle, 0);
    for (size_t i = 0; i < file.entries().size(); ++i) {
      const auto format = std::ranges::find(kFormats, file.entries()[i].format);
      // A format outside the list has no index that `OneEntry` could turn back into its name.
      if (format == std::end(kFormats)) continue;
      const auto index = static_cast<uint8_t>(format - std::begin(kFormats));
      // The index is below 15, so the modulo in `Pick` leaves it unchanged: a sound entry becomes
      // 1, 12 and then its data.
      seeds.push_back(SeedBuilder(1).Byte(index).Raw(file.Read(i)).Build());
    }
  }
  files::RemoveAll(folder);
  return seeds;
}

}  // namespace kelt::fuzz
