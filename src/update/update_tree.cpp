#include "update/update_tree.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <span>

#include "platform/base/crypto.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/json.h"
#include "platform/base/text.h"
#include "update/version_list.h"

namespace kelt {
namespace {

using Keys = std::vector<std::string>;

constexpr std::array<std::string_view, 3> kScriptBundles = {"luapre/luapre", "config/config", "lua/lua"};
/// The launcher's own bundles, which the pre-configuration names so that it may fetch them before the version list.
constexpr std::array<std::string_view, 3> kLauncherFolders = {"font/", "main/", "shader/"};

/// The tree's bundles, checked and in the order of their keys.
class Catalogue {
 public:
  explicit Catalogue(const UpdateTree& tree) : version_(tree.version) {
    if (!VersionNumbers::Parse(version_) || text::Split(version_, '.').size() != 3) {
      Fail("The version \"{}\" is not three numbers joined by dots", version_);
    }
    for (const UpdateTree::Bundle& bundle : tree.bundles) {
      if (!paths::IsConfined(bundle.key) || bundle.key.find_first_of(";,:") != bundle.key.npos) {
        Fail("The bundle key \"{}\" cannot stand in the update lists", bundle.key);
      }
      if (!bundles_.emplace(bundle.key, bundle).second) Fail("Two bundles have the key \"{}\"", bundle.key);
    }
  }

  bool Has(const std::string& key) const { return bundles_.contains(key); }

  std::string Require(const std::string& path, std::string_view list) const {
    std::string key = text::ToLower(path);
    if (!Has(key)) Fail("The {} names \"{}\", which is no bundle", list, path);
    return key;
  }

  /// A version list of the bundles whose key begins with one of the prefixes.
  std::string CrcList(std::span<const std::string_view> prefixes) const {
    Keys items;
    for (const auto& [key, bundle] : bundles_) {
      if (std::ranges::none_of(prefixes, [&key = key](std::string_view prefix) { return key.starts_with(prefix); }))
        continue;
      items.push_back(fmt::format("{}_{}", key, bundle.crc));
    }
    return fmt::format("{};{};", version_, text::Join(items, ","));
  }

  /// The whole version list: the CRCs of every bundle, and then the size of each file that the server holds.
  std::string ListWithSizes() const {
    Keys sizes;
    for (const auto& [key, bundle] : bundles_) sizes.push_back(fmt::format("{}_{}", key, bundle.size));
    return fmt::format("{}{};", CrcList(std::array<std::string_view, 1>{""}), text::Join(sizes, ","));
  }

  std::string PackagedSizes() const {
    Keys items;
    for (const auto& [key, bundle] : bundles_) {
      if (bundle.onPackage) items.push_back(fmt::format("{}.pakx:{}", key, bundle.size));
    }
    return text::Join(items, ",");
  }

 private:
  std::string version_;
  std::map<std::string, UpdateTree::Bundle> bundles_;
};

std::string PreloadList(const UpdateTree& tree, const Catalogue& catalogue) {
  Keys wanted;
  for (const std::string& path : tree.preload) wanted.push_back(catalogue.Require(path, "preload list"));

  Keys keys;
  std::set<std::string> seen;
  for (const std::string_view name : kScriptBundles) {
    const std::string script(name);
    if (catalogue.Has(script) && std::ranges::count(wanted, script) == 0) keys.push_back(script);
  }
  std::ranges::copy_if(wanted, std::back_inserter(keys),
                       [&](const std::string& key) { return seen.insert(key).second; });
  return fmt::format("{};{};", tree.version, text::Join(keys, ","));
}

std::string BackgroundList(const UpdateTree& tree, const Catalogue& catalogue) {
  // The client stops at the first entry above its level.
  std::vector<UpdateTree::Level> levels = tree.levels;
  std::ranges::stable_sort(levels, {}, &UpdateTree::Level::level);
  Keys entries;
  for (const UpdateTree::Level& level : levels) {
    for (const std::string& path : level.keys) {
      entries.push_back(fmt::format("{}:{}", level.level, catalogue.Require(path, "background list")));
    }
  }
  // Clients keep their place for as long as this number stays, so it must follow the content.
  const std::string list = text::Join(entries, ",");
  return fmt::format("{};{};", crypto::Crc32(AsBytes(list)) >> 1, list);
}

}  // namespace

std::string VersionListText(const UpdateTree& tree) { return Catalogue(tree).ListWithSizes(); }

bool IsFetchedBeforeScripts(const UpdateTree& tree, std::string_view key) {
  return std::ranges::count(kScriptBundles, key) > 0 || std::ranges::count(tree.preload, key) > 0 ||
         std::ranges::any_of(kLauncherFolders, [key](std::string_view folder) { return key.starts_with(folder); });
}

void WriteUpdateTree(const UpdateTree& tree, const std::string& packageFolder, const std::string& serverFolder) {
  const Catalogue catalogue(tree);
  const std::string versions = catalogue.ListWithSizes();
  // What the launcher loads before it has compared the version lists.
  const std::string preConfig = Json::Object({{"preCfgVer", catalogue.CrcList(kLauncherFolders)}}).Dump();
  const std::string preload = PreloadList(tree, catalogue);
  const std::string background = BackgroundList(tree, catalogue);

  files::WriteWhole(paths::Join(packageFolder, "version"), versions);
  files::WriteWhole(paths::Join(packageFolder, "preConfig"), preConfig);
  files::WriteWhole(paths::Join(packageFolder, "preloadFiles"), preload);
  files::WriteWhole(paths::Join(packageFolder, "streamingFiles"), catalogue.PackagedSizes());

  files::WriteWhole(paths::Join(serverFolder, "preConfig"), preConfig);
  files::WriteWhole(paths::Join(serverFolder, "preloadFiles.txt"), preload);
  files::WriteWhole(paths::Join(serverFolder, "splitLevResource.txt"), background);
  // Last, for a tree that is being served: this is what tells clients that there is something new.
  files::WriteWhole(paths::Join(serverFolder, "version.txt"), versions);
}

}  // namespace kelt
