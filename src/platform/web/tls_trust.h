#pragma once

#include <string>

namespace kelt {

/// Every TLS connection checks the server's chain, dates and host name; nothing turns that off. The roots are the
/// system's and, for a private or test server, those of one more file.
class TlsTrust {
 public:
  /// A PEM file, or empty. Any thread.
  static std::string extraRootsFile();
  static void SetExtraRootsFile(std::string path);
};

}  // namespace kelt
