#pragma once

namespace kelt {

class CommandLine;

void AddBuildCommands(CommandLine& commands);
void AddGeneratorCommands(CommandLine& commands);
void AddPackageCommands(CommandLine& commands);

}  // namespace kelt
