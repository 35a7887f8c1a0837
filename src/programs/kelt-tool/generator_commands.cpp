#include "assets/asset_const.h"
#include "platform/base/application.h"
#include "platform/base/files.h"
#include "platform/reflect/settings.h"
#include "platform/world/content/project.h"
#include "programs/kelt-tool/command_line.h"
#include "programs/kelt-tool/commands.h"
#include "tools/generators/creat_hx_map_file.h"

namespace kelt {
namespace {

struct GeneratorOptions {
  std::string projectFolder;
  std::string dataFolder;
  std::vector<std::string> sources;
};

GeneratorOptions options;

/// Runs a generator as the editor would: with the project's settings, and its Assets as the data folder.
void Generate(const std::function<bool()>& generator) {
  const Project project(options.projectFolder);
  Application::Configure({.platform = Platform::Editor,
                          .dataPath = paths::Join(project.folder(), "Assets"),
                          .persistentDataPath = options.dataFolder});
  AssetConst::InitPaths();
  ProjectSettings::SetAll(project.settings);
  if (!generator()) Fail("some files could not be read or written");
}

bool PlanRenaming() {
  // The new map replaces the old, so a slip of the finger would lose planned names.
  for (const std::string& source : options.sources) {
    if (!files::Exists(paths::Join(options.projectFolder, source))) Fail("the project has no {}", source);
  }
  return CreatHXMapFile::ReadFileCreateHXMapFile({}, options.sources);
}

void PrintNewKeys() {
  CreatHXMapFile::CreateAesKey();
  const Json settings = Json::Object({{"AssetConst.CCBBKey", AssetConst::CCBBKey},
                                      {"AssetConst.CCBpKey", AssetConst::CCBpKey},
                                      {"AssetConst.CCBpIVKey", AssetConst::CCBpIVKey}});
  fmt::print("{}\n", settings.Dump(2));
}

}  // namespace

void AddGeneratorCommands(CommandLine& commands) {
  const auto addForProject = [&](const std::string& name, const std::string& help) {
    return commands.Add(name, help).Argument("PROJECT", options.projectFolder, "The folder that holds project.json");
  };

  addForProject("substitution-map", "Make the map of the server's mode check, which the next build packages").Run([] {
    Generate(CreatHXMapFile::CreateReplaceStrMap);
  });

  commands.Add("keys", "Print new keys for a protected package, as settings for project.json").Run(PrintNewKeys);

  addForProject("rename-map", "Plan random names for the classes and members of source files")
      .Argument("PATH", options.sources, "Files or folders of the project, such as Assets/Scripts")
      .Option("--extension", CreatHXMapFile::m_filePix, "That of the source files")
      .Run([] { Generate(PlanRenaming); });

  addForProject("former-names", "Mark the fields of the planned components with their present names").Run([] {
    Generate([] { return CreatHXMapFile::AddFlagToMonoPubluicVal(); });
  });

  addForProject("move-resources", "Move the preload list and the substitution map from Assets/Resources to a cache")
      .Argument("DATA", options.dataFolder, "A client's persistent data folder")
      .Run([] { Generate(CreatHXMapFile::MoveResourcesToChacheFiles); });
}

}  // namespace kelt
