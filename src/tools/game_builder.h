#pragma once

#include <string>
#include <vector>

namespace kelt {

struct BuildRequest {
  std::string projectFolder;
  std::string outputFolder;
  /// Empty for the project's own.
  std::string version;
  /// "Class.field=VALUE". They are stored in the package with the project's own.
  std::vector<std::string> settings;
  /// The output folder of the build to compare with; empty for the one that this build replaces, if any.
  std::string since;
};

/// What a build wrote, beside what the output folder held before.
struct BuildSummary {
  std::string version;
  size_t bundles = 0;
  /// The version of the build compared with, the replaced one unless another was named; empty when there was none.
  std::string previousVersion;
  /// Keys that are new or whose content differs from the earlier build's, and keys that it had and this one has not.
  std::vector<std::string> changed;
  std::vector<std::string> removed;
  /// The changed keys that players of the earlier build fetch only when an asynchronous load asks for them.
  std::vector<std::string> fetchedOnFirstUse;

  /// Players who have the earlier build would never fetch the changes.
  bool ChangedWithoutNewVersion() const;
  /// A few lines for the person who ran the build, ending in a newline.
  std::string Text() const;
  /// Warnings, each a line ending in a newline; empty when there is none.
  std::string Warnings() const;
};

/// Builds a project into the folders "app" and "server" of the output folder. It replaces those two only once all has
/// gone well, and throws otherwise. The client must be installed; the project's settings stay applied.
BuildSummary BuildGame(const BuildRequest& request);

}  // namespace kelt
