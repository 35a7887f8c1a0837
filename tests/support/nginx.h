#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "support/running_program.h"

namespace kelt::test {

/// The system's nginx, serving a folder on a free loopback port.
class Nginx {
 public:
  /// `directives` go into its server block. Throws when it does not start.
  explicit Nginx(const std::string& root, std::string_view directives = {});

  /// "http://127.0.0.1:port" and the path, which starts with "/".
  std::string Url(std::string_view path = "/") const;

 private:
  bool Start(const std::string& root, std::string_view directives);

  TempDir folder_;
  int port_ = 0;
  std::optional<RunningProgram> program_;
};

}  // namespace kelt::test
