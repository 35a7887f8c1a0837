#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/base/files.h"

namespace kelt {

/// Reads the entries of a resource package in turn, holding one at a time. A length that the file cannot back throws
/// before anything is allocated for it.
class PackageReader {
 public:
  struct Entry {
    /// As stored, with its leading separator.
    std::string path;
    /// Valid until the next entry is read.
    ByteSpan data;
    /// 0 in a package that is not compressed.
    int plainSize = 0;
  };

  /// What version 1 readers add when they enlarge their buffer. A size that leaves no room for it is damage.
  static constexpr int kHeadroom = 512'000;

  explicit PackageReader(const std::string& path);

  bool compressed() const { return compressed_; }
  int64_t size() const { return size_; }
  std::optional<Entry> Next();

 private:
  /// Valid until the next call with the same `storage`.
  ByteSpan Take(uint64_t count, Bytes& storage);
  int TakeInt();
  uint64_t TakePathLength();
  [[noreturn]] void FailBecause(std::string_view reason) const;

  File file_;
  int64_t size_;
  uint64_t bytesLeft_;
  bool compressed_ = false;
  int entriesLeft_ = 0;
  Bytes field_;
  Bytes data_;
};

}  // namespace kelt
