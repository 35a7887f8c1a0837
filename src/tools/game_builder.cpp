/*
 * Builds a project into two folders: "app" with the package, and "server" with the bundles and the
 * version list. `BuildGame` makes its checks first, writes to folders with the suffix
 * ".unfinished", compares the result with an earlier version list, and only then replaces the old
 * folders. The `UpdateTree` made while the bundles are written carries their keys, sizes and
 * checksums to the version list and to the summary. `BuildSummary` turns the comparison into a
 * report and warnings.
 */
#include "tools/game_builder.h"

#include <algorithm>
#include <map>

#include "assets/asset_const.h"
#include "assets/protection/package_protection.h"
#include "assets/protection/packaged_maps.h"
#include "platform/base/crypto.h"
#include "platform/base/date_time.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/text.h"
#include "platform/reflect/settings.h"
#include "platform/script/lua_machine.h"
#include "platform/world/content/package.h"
#include "platform/world/content/project.h"
#include "tools/generators/creat_hx_map_file.h"
#include "update/update_tree.h"
#include "update/version_list.h"

namespace kelt {
namespace {

constexpr char kPackageFolder[] = "StreamingAssets/and";
// Also the sign by which `BuildGame` recognises a server folder from an earlier build.
constexpr char kServerFolder[] = "and";

void ApplySettings(Project& project, const BuildRequest& request) {
  try {
    ProjectSettings::SetAll(project.settings);
  } catch (const std::exception& error) {
    // Names the settings file in the error. Settings from the request are applied outside the
    // `try`, so their errors are not blamed on it.
    Fail("{}: {}", paths::Join(project.folder(), "project.json"), error.what());
  }
  // After the project's own settings, so the request wins. Reading everything back then gives the
  // project the merged result.
  for (const std::string& setting : request.settings) ProjectSettings::SetFromText(setting);
  project.settings = ProjectSettings::all();
}

// A script that does not compile would otherwise be found only by the client, which then waits for ever.
void CompileScripts(const Project& project) {
  for (const char* folder : {"Assets/LuaPre", "Assets/Lua", "Assets/LuaCfg"}) {
    const std::string root = paths::Join(project.folder(), folder);
    for (const std::string& file : files::ListFiles(root, files::Depth::Recursive)) {
      if (!file.ends_with(".lua")) continue;
      const Bytes source = files::ReadBytes(paths::Join(root, file));
      // Passes the path within the project, such as "Assets/Lua/a.lua", as the script's name.
      LuaMachine::Compile(AsText(source), paths::Join(folder, file));
    }
  }
}

UpdateTree WriteBundles(const Project& project, const std::string& packageFolder, const std::string& serverFolder) {
  UpdateTree tree{.version = project.version, .preload = project.preload};
  for (const Project::Level& level : project.backgroundLevels) tree.levels.push_back({level.level, level.bundles});
  for (const std::string& key : project.BundleKeys()) {
    const Bytes bundle = project.BuildBundle(key);
    const bool onPackage = project.IsOnPackage(key);
    // The server gets all bundles, the package only those marked for it. The key "ui" goes to
    // "assets/ui.pakx" under the server folder, and to "ui.pakx" under the package folder.
    files::WriteWhole(fmt::format("{}/assets/{}.pakx", serverFolder, key), bundle);
    if (onPackage) files::WriteWhole(fmt::format("{}/{}.pakx", packageFolder, key), bundle);
    // Size and checksum come from the very bytes that were written, so the list and the files
    // agree.
    tree.bundles.push_back({key, static_cast<int64_t>(bundle.size()), crypto::Crc32(bundle), onPackage});
  }
  return tree;
}

void PackageSubstitutionMap(const Project& project, const std::string& packageFolder) {
  AssetConst::dataPath = paths::Absolute(paths::Join(project.folder(), "Assets"));
  const std::string map = CreatHXMapFile::ReplaceStrMapPath();
  // The map is optional: a project without one builds all the same.
  if (files::IsFile(map)) files::Copy(map, paths::Join(packageFolder, AssetConst::htpHXMap));
}

UpdateTree WriteGame(const Project& project, const std::string& app, const std::string& server) {
  const std::string packageFolder = paths::Join(app, kPackageFolder);
  const std::string serverFolder = paths::Join(server, kServerFolder);
  // Comes first, so that a script error stops the build before bundles are made.
  CompileScripts(project);
  const UpdateTree tree = WriteBundles(project, packageFolder, serverFolder);
  // Needs the finished tree, since sizes and checksums are known only once the bundles are built.
  WriteUpdateTree(tree, packageFolder, serverFolder);
  PackageSubstitutionMap(project, packageFolder);
  // Runs once the bundles, the update tree and the map are in the app folder.
  ProtectPackage(app);

  const std::string buildTime = DateTime::Now().Format("yyyy-MM-dd HH:mm:ss");
  const std::string versionName = packaged_maps::StoredName("version");
  project.WritePackage(app, Json::Object({{"buildTime", buildTime}, {versionName, VersionListText(tree)}}));
  return tree;
}

std::string VersionListOf(const std::string& outputFolder) {
  // For the output folder "out" this is "server/and/version.txt" below its absolute path: the
  // finished folder, not the unfinished one.
  return paths::Join(paths::Absolute(outputFolder), fmt::format("server/{}/version.txt", kServerFolder));
}

// Against the version list of an earlier build, if there is one.
BuildSummary Summarise(const UpdateTree& tree, const std::string& listFile) {
  BuildSummary summary{.version = tree.version, .bundles = tree.bundles.size()};
  // `previousVersion` stays empty then, which `Text` takes to mean that there was nothing to
  // compare with.
  if (!files::IsFile(listFile)) return summary;
  const std::string text = files::ReadText(listFile);
  const VersionList list(text);
  summary.previousVersion = list.head();
  std::map<std::string, std::string, std::less<>> before;
  for (const CrcItem& item : list.CrcItems("the replaced build's version list: ")) before.emplace(item.path, item.crc);
  for (const UpdateTree::Bundle& bundle : tree.bundles) {
    const auto found = before.find(bundle.key);
    // A new bundle counts as changed too. The list holds checksums as text, so the number is
    // converted for the comparison.
    if (found == before.end() || found->second != std::to_string(bundle.crc)) summary.changed.push_back(bundle.key);
    // What is left in `before` after the loop has no successor. With a and b before, and an
    // unchanged a and a new c now, c is changed and b is removed.
    if (found != before.end()) before.erase(found);
  }
  for (const auto& [key, crc] : before) summary.removed.push_back(key);
  std::ranges::copy_if(summary.changed, std::back_inserter(summary.fetchedOnFirstUse),
                       [&](const std::string& key) { return !IsFetchedBeforeScripts(tree, key); });
  return summary;
}

// The output folder is the user's choice: only what an earlier build left there may be replaced.
void CheckReplaceable(const std::string& folder, std::string_view sign) {
  // A plain file in the folder's place counts as occupied, and as it cannot contain the sign, the
  // build is refused.
  const bool isEmpty = files::ListFiles(folder, files::Depth::Recursive).empty() && !files::IsFile(folder);
  if (!isEmpty && !files::Exists(paths::Join(folder, sign))) Fail("{} is in the way, and is not from a build", folder);
}

}  // namespace

bool BuildSummary::ChangedWithoutNewVersion() const {
  // False without an earlier build, because both lists are then empty.
  return version == previousVersion && !(changed.empty() && removed.empty());
}

std::string BuildSummary::Text() const {
  std::string text = fmt::format("Built version {}: {} bundles.\n", version, bundles);
  if (previousVersion.empty()) return text + "No earlier build to compare with: --since OUT names one.\n";
  if (changed.empty() && removed.empty()) return text + fmt::format("No bundle differs from {}.\n", previousVersion);
  if (!changed.empty()) text += fmt::format("Changed since {}: {}.\n", previousVersion, text::Join(changed, ", "));
  if (!removed.empty()) text += fmt::format("Gone since {}: {}.\n", previousVersion, text::Join(removed, ", "));
  return text;
}

std::string BuildSummary::Warnings() const {
  std::string text;
  if (ChangedWithoutNewVersion()) {
    text += fmt::format(
        "kelt-tool: warning: the version is still {}, so players who have it will never fetch the bundles that "
        "changed; build with a higher --version\n",
        version);
  }
  // Filled only after a comparison, so `previousVersion` is known here.
  if (!fetchedOnFirstUse.empty()) {
    text += fmt::format(
        "kelt-tool: warning: not on \"preload\", so players who have {} fetch these only when an asynchronous load "
        "asks for them, and a synchronous one (UIUtil.GetUIQuorl, Resourcer.Get...) fails until then: {}. Put those "
        "that scripts load synchronously on \"preload\" in project.json, or load them asynchronously\n",
        previousVersion, text::Join(fetchedOnFirstUse, ", "));
  }
  return text;
}

BuildSummary BuildGame(const BuildRequest& request) {
  Project project(request.projectFolder);
  project.CheckForBuild(request.version);
  ApplySettings(project, request);

  const std::string app = paths::Join(paths::Absolute(request.outputFolder), "app");
  const std::string server = paths::Join(paths::Absolute(request.outputFolder), "server");
  // Both folders are checked before the long work starts, and before anything is deleted.
  CheckReplaceable(app, Package::kManifestFile);
  CheckReplaceable(server, kServerFolder);
  // By default the comparison is with the build that is about to be replaced.
  const std::string earlierList = VersionListOf(request.since.empty() ? request.outputFolder : request.since);
  // Only a folder named by the user must hold a build; a first build into a new folder passes.
  if (!request.since.empty() && !files::IsFile(earlierList)) {
    Fail("--since {}: there is no build there to compare with, as {} is missing", request.since, earlierList);
  }

  constexpr char kUnfinished[] = ".unfinished";
  // Clears what an interrupted build may have left.
  for (const std::string& folder : {app, server}) files::RemoveAll(folder + kUnfinished);
  UpdateTree tree;
  try {
    tree = WriteGame(project, app + kUnfinished, server + kUnfinished);
  } catch (const std::exception&) {
    // A failed build removes its own partial output and leaves the earlier build as it was.
    for (const std::string& folder : {app, server}) files::RemoveAll(folder + kUnfinished);
    throw;
  }
  // Must come before the loop below, which may delete the very list that is read here.
  BuildSummary summary = Summarise(tree, earlierList);
  for (const std::string& folder : {app, server}) {
    // Makes room for the rename. The old build is given up only now that the new one is complete.
    files::RemoveAll(folder);
    files::Rename(folder + kUnfinished, folder);
  }
  return summary;
}

}  // namespace kelt
