#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kelt::GameResource {

/// Paths that differ only in case, or in the direction of their slashes, are one path.
class ResourceHash {
 public:
  static constexpr uint64_t FNV_offset_basis = 0xcbf29ce484222325;
  static constexpr uint64_t FNV_prime = 0x100000001b3;

  /// FNV-1 over the path's UTF-16 units; 0 for a null pointer.
  static uint64_t FNVHashForPath(const char* path);
  static uint64_t FNVHashForPath(std::string_view path);
  static uint64_t FNVHashForPath(std::u16string_view path);
  /// The normal form. Equal paths share one string, which lives for the whole run.
  static const std::string& GetUniquePath(std::string_view path);
};

}  // namespace kelt::GameResource
