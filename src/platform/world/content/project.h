#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/bytes.h"
#include "platform/base/json.h"

namespace kelt {

/// A game's source folder: project.json and Assets/. Errors are thrown and name the file and the field.
class Project {
 public:
  struct Level {
    int level = 0;
    std::vector<std::string> bundles;
  };

  explicit Project(std::string folder);

  const std::string& folder() const { return folder_; }

  /// Sorted.
  std::vector<std::string> BundleKeys() const;
  Bytes BuildBundle(std::string_view key) const;
  /// Whether the bundle ships inside the application, as well as lying on the server.
  bool IsOnPackage(std::string_view key) const;

  /// Refuses, naming the field, a project that a build cannot make a game of: project.json must name the first scene,
  /// and give the version as A.B.C unless `version` does, which then takes its place.
  void CheckForBuild(const std::string& version);

  /// Writes the manifest and the built-in resources and scenes. `texts` are further built-in text resources.
  void WritePackage(const std::string& appFolder, const Json& texts = {}) const;

  // From project.json.
  std::string version = "1.0.0";
  Json settings;
  std::string firstScene;
  /// Keys, or patterns with "*".
  std::vector<std::string> offPackage;
  std::vector<std::string> preload;
  std::vector<Level> backgroundLevels;

 private:
  struct Source {
    std::string key;
    /// Below Assets/: a file, or a folder whose files all go in.
    std::string path;
  };

  void ReadDescription(const Json& json);
  void FindSources();
  Bytes Build(const Source& source) const;
  Bytes BuildScenes() const;
  std::string AssetPath(std::string_view path) const;

  std::string folder_;
  std::vector<Source> sources_;
  bool versionGiven_ = false;
};

}  // namespace kelt
