#pragma once

namespace kelt {

class CommandLine;

void AddBuildCommands(CommandLine& commands);

}  // namespace kelt
