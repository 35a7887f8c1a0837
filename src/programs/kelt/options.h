#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/base/application.h"

namespace kelt {

/// The command line of `kelt`.
struct ClientOptions {
  /// None when the command line only asked for help, which has then been printed. Throws for a malformed one.
  static std::optional<ClientOptions> Parse(int argc, char** argv);

  struct Size {
    int width;
    int height;
  };

  /// Without the version, which the package knows.
  Application::Options application;
  std::optional<Size> size;
  std::vector<std::string> settings;
  std::optional<int> frames;
  std::string screenshot;
  bool unattended = false;
};

}  // namespace kelt
