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
};

/// Builds a project into the folders "app" and "server" of the output folder. It replaces those two only once all has
/// gone well, and throws otherwise. The client must be installed; the project's settings stay applied.
void BuildGame(const BuildRequest& request);

}  // namespace kelt
