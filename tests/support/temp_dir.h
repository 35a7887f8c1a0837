#pragma once

#include <string>
#include <string_view>

#include "platform/base/bytes.h"

namespace kelt::test {

/// A fresh folder that is removed, with everything in it, at the end of the scope.
class TempDir {
 public:
  TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  ~TempDir();

  const std::string& path() const { return path_; }
  std::string operator/(std::string_view name) const;

  /// Creates the parent folders, and returns the file's path.
  std::string Write(std::string_view name, std::string_view content) const;
  std::string Write(std::string_view name, ByteSpan content) const;
  /// The exact bytes.
  std::string Read(std::string_view name) const;

 private:
  std::string path_;
};

}  // namespace kelt::test
