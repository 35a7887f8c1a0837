/*
 * Turns a project folder into bundles and a package. The constructor reads project.json and then
 * scans Assets/ into a list of sources sorted by key, which the bundle lookups depend on.
 * CheckForBuild validates the description and may replace the version, so it has to run before
 * WritePackage for that version to reach the manifest. Bundles, resources and scenes all go
 * through a BundleBuilder rooted at Assets/.
 */
#include "platform/world/content/project.h"

#include <algorithm>

#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/text.h"
#include "platform/world/content/bundle_builder.h"
#include "platform/world/content/package.h"

namespace kelt {
namespace {

// The slash makes this match a folder's name only, never a file that ends in ".bundle".
constexpr std::string_view kFolderBundleEnd = ".bundle/";

bool IsSource(std::string_view path) { return !paths::FileName(path).starts_with('.') && !path.ends_with(".import"); }

// Lower case, because FindSources lowers the keys of the files it finds and IsOnPackage matches
// against those.
std::vector<std::string> ReadKeys(const Json& list) {
  std::vector<std::string> keys;
  for (const Json& key : list.AsArray()) keys.push_back(text::ToLower(key.AsString()));
  return keys;
}

// Three decimal numbers, which clients compare one by one.
bool IsVersion(std::string_view version) {
  const std::vector<std::string> numbers = text::Split(version, '.');
  // Nine digits at most keep each number within 999999999, which fits a signed 32-bit integer.
  // "1.0.12" passes; "1.0", "1..2" and "1.0.b" do not.
  return numbers.size() == 3 && std::ranges::all_of(numbers, [](const std::string& number) {
           return !number.empty() && number.size() <= 9 &&
                  std::ranges::all_of(number, [](char digit) { return digit >= '0' && digit <= '9'; });
         });
}

}  // namespace

Project::Project(std::string folder) : folder_(std::move(folder)) {
  const std::string path = paths::Join(folder_, "project.json");
  const std::string text = files::ReadText(path);
  try {
    ReadDescription(Json::Parse(text));
  } catch (const std::exception& error) {
    Fail("{}: {}", path, error.what());
  }
  // Runs last, so a faulty description is reported before any problem with the sources.
  FindSources();
}

void Project::ReadDescription(const Json& json) {
  for (const auto& [name, value] : json.AsObject()) {
    // Puts the field's name in front of its error, and the constructor adds the path before that.
    // An unknown field is thrown inside this try too, so it is also reported by name.
    try {
      if (name == "version") {
        version = value.AsString();
        // The version has a default of "1.0.0", so its value alone cannot tell whether the file
        // gave one.
        versionGiven_ = true;
      } else if (name == "settings") {
        settings = value.AsObject();
      } else if (name == "firstScene") {
        firstScene = value.AsString();
      } else if (name == "offPackage") {
        offPackage = ReadKeys(value);
      } else if (name == "preload") {
        preload = ReadKeys(value);
      } else if (name == "backgroundLevels") {
        for (const Json& level : value.AsArray()) {
          backgroundLevels.push_back({level.At("level").AsInt(), ReadKeys(level.At("bundles"))});
        }
      } else {
        Fail("a project has no such field");
      }
    } catch (const std::exception& error) {
      Fail("{}: {}", name, error.what());
    }
  }
}

void Project::CheckForBuild(const std::string& given) {
  const std::string file = paths::Join(folder_, "project.json");
  // A version given by the caller wins, and the one in the file is then neither needed nor
  // checked.
  if (!given.empty()) {
    if (!IsVersion(given)) Fail("--version: \"{}\" is not A.B.C, three decimal numbers", given);
    version = given;
  } else if (!versionGiven_) {
    Fail("{}: version: missing; give it as \"1.0.0\", or build with --version", file);
  } else if (!IsVersion(version)) {
    Fail("{}: version: \"{}\" is not A.B.C, three decimal numbers", file, version);
  }
  if (firstScene.empty()) Fail("{}: firstScene: missing; name the scene of Assets/Scenes/ that starts the game", file);
  // The comparison respects case: "main" does not match Main.scene.
  if (std::ranges::none_of(SceneFiles(), [&](const std::string& scene) { return paths::Stem(scene) == firstScene; })) {
    Fail("{}: firstScene: there is no file Assets/Scenes/{}.scene", file, firstScene);
  }
}

void Project::FindSources() {
  // These three are sources in every project, whatever Res/ holds. They also ensure that back()
  // below has an element to look at.
  sources_ = {{"luapre/luapre", "LuaPre"}, {"lua/lua", "Lua"}, {"config/config", "LuaCfg"}};
  for (const std::string& file : files::ListFiles(AssetPath("Res"), files::Depth::Recursive)) {
    if (!IsSource(file)) continue;
    // The first match counts, so a bundle folder inside another belongs to the outer one.
    const size_t folderEnd = file.find(kFolderBundleEnd);
    // Keeps the path up to ".bundle" without the slash. In "ui/shop.bundle/icons/a.png" the match
    // is at 7, and 7 + 8 - 1 = 14 characters give "ui/shop.bundle", whose key is "ui/shop".
    const std::string path = folderEnd == file.npos ? file : file.substr(0, folderEnd + kFolderBundleEnd.size() - 1);
    // Adds a folder bundle once, not once per file. Only the last source is compared, so this
    // relies on a folder's files being listed one after another.
    if (sources_.back().path == "Res/" + path) continue;
    sources_.push_back({text::ToLower(paths::WithoutExtension(path)), "Res/" + path});
  }
  // BuildBundle's binary search needs this order, and it puts equal keys side by side for the
  // clash check. Res/ui/Shop.png and Res/ui/shop.json would both be "ui/shop".
  std::ranges::stable_sort(sources_, {}, &Source::key);
  if (const auto clash = std::ranges::adjacent_find(sources_, {}, &Source::key); clash != sources_.end()) {
    Fail("Assets/{} and Assets/{} would both be the bundle {}", clash[0].path, clash[1].path, clash->key);
  }
}

std::string Project::AssetPath(std::string_view path) const {
  return paths::Join(paths::Join(folder_, "Assets"), path);
}

std::vector<std::string> Project::BundleKeys() const {
  std::vector<std::string> keys;
  for (const Source& source : sources_) keys.push_back(source.key);
  return keys;
}

// With no patterns, every bundle is on the package.
bool Project::IsOnPackage(std::string_view key) const {
  return std::ranges::none_of(offPackage,
                              [&](const std::string& pattern) { return paths::MatchesPattern(key, pattern); });
}

Bytes Project::BuildBundle(std::string_view key) const {
  // The search gives the first key that is not less than the wanted one, so equality still has to
  // be checked. The key must be spelled in lower case, as the stored ones are.
  const auto source = std::ranges::lower_bound(sources_, key, {}, &Source::key);
  if (source == sources_.end() || source->key != key) Fail("the project has no bundle {}", key);
  return Build(*source);
}

Bytes Project::Build(const Source& source) const {
  BundleBuilder builder(AssetPath(""));
  // A single file is added under its own file name, and a folder's files under their paths within
  // it: Res/ui/shop.bundle/icons/a.png is named "icons/a.png".
  if (files::IsFile(AssetPath(source.path))) {
    builder.Add(source.path, paths::FileName(source.path));
  } else {
    for (const std::string& file : files::ListFiles(AssetPath(source.path), files::Depth::Recursive)) {
      if (IsSource(file)) builder.Add(paths::Join(source.path, file), file);
    }
  }
  return builder.Finish(source.key);
}

std::vector<std::string> Project::SceneFiles() const {
  std::vector<std::string> scenes = files::ListFiles(AssetPath("Scenes"));
  std::erase_if(scenes, [](const std::string& file) { return !file.ends_with(".scene"); });
  return scenes;
}

Bytes Project::BuildScenes() const {
  std::vector<std::string> scenes = SceneFiles();
  // Moves the first scene to the front and keeps the others in order. A scene's build index counts
  // the named entries before it, so the order in which scenes are added matters.
  std::ranges::stable_partition(scenes, [&](const auto& file) { return paths::Stem(file) == firstScene; });
  BundleBuilder builder(AssetPath(""));
  for (const std::string& scene : scenes) builder.Add("Scenes/" + scene, scene);
  return builder.Finish("scenes");
}

void Project::WritePackage(const std::string& appFolder, const Json& texts) const {
  // Resources/ lies outside Res/, so it is not among the sources and is described on the spot.
  files::WriteWhole(paths::Join(appFolder, Package::kResourcesFile), Build({"resources", "Resources"}));
  files::WriteWhole(paths::Join(appFolder, Package::kScenesFile), BuildScenes());
  // Written last: if building either bundle throws, no new manifest is written.
  Package::WriteManifest(appFolder, {version, firstScene, settings, texts});
}

}  // namespace kelt
