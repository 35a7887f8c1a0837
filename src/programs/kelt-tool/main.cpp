#include <fmt/core.h>

#include "app/client.h"
#include "platform/gltf/gltf_importer.h"
#include "programs/kelt-tool/command_line.h"
#include "programs/kelt-tool/commands.h"

int main(int argc, char** argv) {
  using namespace kelt;
  try {
    InstallClient();
    InstallGltfImporter();
    CommandLine commands;
    AddBuildCommands(commands);
    AddGeneratorCommands(commands);
    AddPackageCommands(commands);
    commands.Execute(argc, argv);
    return 0;
  } catch (const std::exception& error) {
    fmt::print(stderr, "kelt-tool: {}\n", error.what());
    return 1;
  }
}
