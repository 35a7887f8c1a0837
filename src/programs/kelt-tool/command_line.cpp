#include "programs/kelt-tool/command_line.h"

#include <CLI/CLI.hpp>
#include <iostream>

namespace kelt {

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

void CommandLine::Execute(int argc, char** argv) {
  try {
    parser_->parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::cout << parser_->help();
  }
}

}  // namespace kelt
