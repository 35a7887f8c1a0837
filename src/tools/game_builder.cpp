#include "tools/game_builder.h"

#include "assets/asset_const.h"
#include "assets/protection/package_protection.h"
#include "assets/protection/packaged_maps.h"
#include "platform/base/crypto.h"
#include "platform/base/date_time.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/reflect/settings.h"
#include "platform/world/content/package.h"
#include "platform/world/content/project.h"
#include "tools/generators/creat_hx_map_file.h"
#include "update/update_tree.h"

namespace kelt {
namespace {

constexpr char kPackageFolder[] = "StreamingAssets/and";
constexpr char kServerFolder[] = "and";

void ApplySettings(Project& project, const BuildRequest& request) {
  try {
    ProjectSettings::SetAll(project.settings);
  } catch (const std::exception& error) {
    Fail("{}: {}", paths::Join(project.folder(), "project.json"), error.what());
  }
  for (const std::string& setting : request.settings) ProjectSettings::SetFromText(setting);
  project.settings = ProjectSettings::all();
  if (!request.version.empty()) project.version = request.version;
}

UpdateTree WriteBundles(const Project& project, const std::string& packageFolder, const std::string& serverFolder) {
  UpdateTree tree{.version = project.version, .preload = project.preload};
  for (const Project::Level& level : project.backgroundLevels) tree.levels.push_back({level.level, level.bundles});
  for (const std::string& key : project.BundleKeys()) {
    const Bytes bundle = project.BuildBundle(key);
    const bool onPackage = project.IsOnPackage(key);
    files::WriteWhole(fmt::format("{}/assets/{}.pakx", serverFolder, key), bundle);
    if (onPackage) files::WriteWhole(fmt::format("{}/{}.pakx", packageFolder, key), bundle);
    tree.bundles.push_back({key, static_cast<int64_t>(bundle.size()), crypto::Crc32(bundle), onPackage});
  }
  return tree;
}

void PackageSubstitutionMap(const Project& project, const std::string& packageFolder) {
  AssetConst::dataPath = paths::Absolute(paths::Join(project.folder(), "Assets"));
  const std::string map = CreatHXMapFile::ReplaceStrMapPath();
  if (files::IsFile(map)) files::Copy(map, paths::Join(packageFolder, AssetConst::htpHXMap));
}

void WriteGame(const Project& project, const std::string& app, const std::string& server) {
  const std::string packageFolder = paths::Join(app, kPackageFolder);
  const std::string serverFolder = paths::Join(server, kServerFolder);
  const UpdateTree tree = WriteBundles(project, packageFolder, serverFolder);
  WriteUpdateTree(tree, packageFolder, serverFolder);
  PackageSubstitutionMap(project, packageFolder);
  ProtectPackage(app);

  const std::string buildTime = DateTime::Now().Format("yyyy-MM-dd HH:mm:ss");
  const std::string versionName = packaged_maps::StoredName("version");
  project.WritePackage(app, Json::Object({{"buildTime", buildTime}, {versionName, VersionListText(tree)}}));
}

// The output folder is the user's choice: only what an earlier build left there may be replaced.
void CheckReplaceable(const std::string& folder, std::string_view sign) {
  const bool isEmpty = files::ListFiles(folder, files::Depth::Recursive).empty() && !files::IsFile(folder);
  if (!isEmpty && !files::Exists(paths::Join(folder, sign))) Fail("{} is in the way, and is not from a build", folder);
}

}  // namespace

void BuildGame(const BuildRequest& request) {
  Project project(request.projectFolder);
  ApplySettings(project, request);

  const std::string app = paths::Join(paths::Absolute(request.outputFolder), "app");
  const std::string server = paths::Join(paths::Absolute(request.outputFolder), "server");
  CheckReplaceable(app, Package::kManifestFile);
  CheckReplaceable(server, kServerFolder);

  constexpr char kUnfinished[] = ".unfinished";
  for (const std::string& folder : {app, server}) files::RemoveAll(folder + kUnfinished);
  try {
    WriteGame(project, app + kUnfinished, server + kUnfinished);
  } catch (const std::exception&) {
    for (const std::string& folder : {app, server}) files::RemoveAll(folder + kUnfinished);
    throw;
  }
  for (const std::string& folder : {app, server}) {
    files::RemoveAll(folder);
    files::Rename(folder + kUnfinished, folder);
  }
}

}  // namespace kelt
