// Bundles from the update server: the container whole, and one entry of each asset format inside it, loaded into
// objects as a game would load them.

#include "app/client.h"
#include "fuzz/fuzz_target.h"
#include "platform/base/files.h"
#include "platform/world/content/bundle.h"
#include "platform/world/content/bundle_builder.h"
#include "platform/world/content/bundle_file.h"
#include "platform/world/content/scenes.h"
#include "platform/world/frame_loop.h"

namespace kelt::fuzz {

namespace {

constexpr std::string_view kFormats[] = {"text", "template",   "scene",    "data",    "texture",
                                         "mesh", "shader",     "material", "profile", "atlas",
                                         "font", "font chain", "sound",    "clip",    "controller"};

void LoadEverything(const Ref<Bundle>& bundle) {
  if (!bundle) return;
  (void)bundle->GetAllAssetNames();
  (void)bundle->LoadAllAssets();
  if (bundle->isSceneBundle()) (void)Scenes::Load("Entry");
  FrameLoop::Step();
  bundle->Unload(true);
  FrameLoop::Step();
}

// One entry of the chosen format, alone in its bundle.
void OneEntry(FuzzInput& input) {
  const std::string format(kFormats[input.Pick(std::size(kFormats))]);
  const Bytes data = ToBytes(input.Rest());
  LoadEverything(Bundle::LoadFromMemory(BundleFile::Write("fuzz", {{{"Fuzz/Entry", "Entry", format}, data}})));
}

}  // namespace

void Setup() {
  ConfigureApplication();
  InstallClient();
}

void Run(FuzzInput& input) {
  if (input.Byte() % 2 == 0) {
    LoadEverything(Bundle::LoadFromMemory(ToBytes(input.Rest())));
  } else {
    OneEntry(input);
  }
}

std::vector<Bytes> MakeSeeds() {
  // Small sources of the sample game, as the build imports them.
  const std::string assets = KELT_SOURCES "/sample/game/Assets";
  const std::vector<std::string> sources = {"Art/Shell.template",
                                            "Art/hero.material",
                                            "Art/emoticons.atlas",
                                            "Res/Sound/UISound/Click.ogg",
                                            "Res/Mirvs/PostProcessing/map1_Dusk.profile",
                                            "Res/Animations/Wizard/Wizard.controller",
                                            "Res/Shader/Shader.bundle/Shader-MaskWithCutoutTex.shader",
                                            "Scenes/Start.scene"};
  std::vector<Bytes> seeds;
  for (const std::string& source : sources) {
    BundleBuilder builder(assets);
    builder.Add(source, source == "Scenes/Start.scene" ? "Entry" : paths::FileName(source));
    const Bytes bundle = builder.Finish("seed");
    seeds.push_back(SeedBuilder(0).Raw(bundle).Build());
    const BundleFile file(bundle, 0);
    for (size_t i = 0; i < file.entries().size(); ++i) {
      const auto format = std::ranges::find(kFormats, file.entries()[i].format);
      if (format == std::end(kFormats)) continue;
      seeds.push_back(
          SeedBuilder(1).Byte(static_cast<uint8_t>(format - std::begin(kFormats))).Raw(file.Read(i)).Build());
    }
  }
  return seeds;
}

}  // namespace kelt::fuzz
