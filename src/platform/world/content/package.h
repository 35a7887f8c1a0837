#pragma once

#include <memory>
#include <string>

#include "platform/base/json.h"

namespace kelt {

class BundleArchive;

/// What `kelt-tool build` puts at the top of an application's data folder: its manifest, and its built-in resources
/// and scenes.
class Package {
 public:
  static constexpr char kManifestFile[] = "app.json";
  static constexpr char kResourcesFile[] = "resources.pakx";
  static constexpr char kScenesFile[] = "scenes.pakx";

  struct Manifest {
    std::string version;
    /// Empty when the project has no scene.
    std::string firstScene;
    Json settings;
    /// Built-in text resources that the build makes up, such as the build time. Here, they leave bundles reproducible.
    Json texts;
  };

  static void WriteManifest(const std::string& folder, const Manifest& manifest);

  /// Makes the folder's resources and scenes the built-in ones. Throws when it holds no sound package.
  static const Manifest& Open(const std::string& folder);
  static const Manifest& manifest();

  /// Null until a package is open.
  static const std::shared_ptr<BundleArchive>& resources();
  static const std::shared_ptr<BundleArchive>& scenes();
};

}  // namespace kelt
