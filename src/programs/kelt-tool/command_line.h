#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace CLI {
class App;
}

namespace kelt {

/// One subcommand: declare where its arguments go, then what it does. An exception that it throws is printed, and the
/// tool ends with status 1.
class Command {
 public:
  explicit Command(CLI::App& parser) : parser_(&parser) {}

  /// Required, and given by position. A list takes all the rest.
  Command& Argument(const std::string& name, std::string& value, const std::string& help);
  Command& Argument(const std::string& name, std::vector<std::string>& values, const std::string& help);
  /// `name` starts with "--". A list may be given many times.
  Command& Option(const std::string& name, std::string& value, const std::string& help);
  Command& Option(const std::string& name, int& value, const std::string& help);
  Command& Option(const std::string& name, std::vector<std::string>& values, const std::string& help);
  Command& Flag(const std::string& name, bool& value, const std::string& help);
  void Run(std::function<void()> action);

 private:
  CLI::App* parser_;
};

/// The command line of `kelt-tool`.
class CommandLine {
 public:
  CommandLine();
  ~CommandLine();

  Command Add(const std::string& name, const std::string& help);
  /// Runs the subcommand that the arguments name, or prints the help that they ask for.
  void Execute(int argc, char** argv);

 private:
  /// Throws for a first word that is neither an option nor a command, naming the command that it may stand for.
  void CheckCommandName(std::string_view word) const;

  std::unique_ptr<CLI::App> parser_;
};

}  // namespace kelt
