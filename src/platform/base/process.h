#pragma once

#include <string>
#include <string_view>
#include <vector>

/// Starts other programs. No shell is involved, so an argument is only ever an argument.
namespace kelt::process {

struct Command {
  /// A path, or a name to look up in PATH.
  std::string program;
  std::vector<std::string> arguments;
  /// Empty: ours.
  std::string workingFolder;
};

struct Result {
  /// The exit status, or 128 plus the signal that ended the program.
  int status = 0;
  std::string output;
  std::string errors;
};

/// Runs the program to its end. Throws when it cannot start.
Result Run(const Command& command);

/// Starts a program that may outlive us, and returns its process id. Throws when it cannot start.
int StartDetached(const Command& command);

/// Splits a text at blanks; double quotes group, and \" is a quote.
std::vector<std::string> SplitArguments(std::string_view text);

int CurrentId();
std::string ExecutablePath();

}  // namespace kelt::process
