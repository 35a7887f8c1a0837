#include "programs/kelt-tool/command_line.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <iostream>
#include <optional>

#include "platform/base/error.h"
#include "platform/base/text.h"

namespace kelt {
namespace {

// The number of letters to insert, delete or replace, or of neighbours to swap, to turn one word into the other.
size_t EditDistance(std::string_view from, std::string_view to) {
  std::vector<std::vector<size_t>> distance(from.size() + 1, std::vector<size_t>(to.size() + 1));
  for (size_t i = 0; i <= from.size(); ++i) distance[i][0] = i;
  for (size_t j = 0; j <= to.size(); ++j) distance[0][j] = j;
  for (size_t i = 1; i <= from.size(); ++i) {
    for (size_t j = 1; j <= to.size(); ++j) {
      size_t& here = distance[i][j];
      here = std::min(
          {distance[i - 1][j] + 1, distance[i][j - 1] + 1, distance[i - 1][j - 1] + (from[i - 1] != to[j - 1])});
      if (i > 1 && j > 1 && from[i - 1] == to[j - 2] && from[i - 2] == to[j - 1]) {
        here = std::min(here, distance[i - 2][j - 2] + 1);
      }
    }
  }
  return distance[from.size()][to.size()];
}

// Close enough to be a slip of the fingers rather than another word.
std::optional<std::string> NearestName(std::string_view word, const std::vector<std::string>& names) {
  std::optional<std::string> nearest;
  size_t best = word.size() < 4 ? 2 : 3;
  for (const std::string& name : names) {
    const size_t distance = EditDistance(word, name);
    if (distance < best) nearest = name, best = distance;
  }
  return nearest;
}

}  // namespace

Command& Command::Argument(const std::string& name, std::string& value, const std::string& help) {
  parser_->add_option(name, value, help)->required();
  return *this;
}

Command& Command::Argument(const std::string& name, std::vector<std::string>& values, const std::string& help) {
  parser_->add_option(name, values, help)->required();
  return *this;
}

Command& Command::Option(const std::string& name, std::string& value, const std::string& help) {
  parser_->add_option(name, value, help)->capture_default_str();
  return *this;
}

Command& Command::Option(const std::string& name, int& value, const std::string& help) {
  parser_->add_option(name, value, help)->capture_default_str();
  return *this;
}

Command& Command::Option(const std::string& name, std::vector<std::string>& values, const std::string& help) {
  parser_->add_option(name, values, help)->allow_extra_args(false);
  return *this;
}

Command& Command::Flag(const std::string& name, bool& value, const std::string& help) {
  parser_->add_flag(name, value, help);
  return *this;
}

void Command::Run(std::function<void()> action) { parser_->callback(std::move(action)); }

CommandLine::CommandLine()
    : parser_(std::make_unique<CLI::App>("Builds Kelt games and works on their files.", "kelt-tool")) {
  parser_->require_subcommand(1);
}

CommandLine::~CommandLine() = default;

Command CommandLine::Add(const std::string& name, const std::string& help) {
  return Command(*parser_->add_subcommand(name, help));
}

void CommandLine::CheckCommandName(std::string_view word) const {
  std::vector<std::string> names;
  for (const CLI::App* command : parser_->get_subcommands({})) names.push_back(command->get_name());
  if (word.starts_with('-') || std::ranges::find(names, word) != names.end()) return;
  if (const std::optional<std::string> nearest = NearestName(word, names)) {
    Fail("there is no command \"{}\"; did you mean \"{}\"?", word, *nearest);
  }
  Fail("there is no command \"{}\"; the commands are {}", word, text::Join(names, ", "));
}

void CommandLine::Execute(int argc, char** argv) {
  if (argc > 1) CheckCommandName(argv[1]);
  try {
    parser_->parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::cout << parser_->help();
  }
}

}  // namespace kelt
