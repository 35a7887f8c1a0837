#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/bytes.h"

namespace kelt {

/// The .pakx container; docs/content.md gives its layout. It touches no object, so any thread may open one.
class BundleFile {
 public:
  struct Entry {
    /// The source below Assets/, with "#part" for a part of one. Entries name each other by it.
    std::string id;
    /// What callers ask for. Empty for an entry that is only here because another needs it.
    std::string name;
    std::string format;
  };
  struct Item {
    Entry entry;
    Bytes data;
  };

  /// The same key and items give the same bytes.
  static Bytes Write(std::string_view key, const std::vector<Item>& items);

  /// Throws for damaged bytes, and when their CRC-32 is not `crc` (0: any).
  BundleFile(Bytes bytes, uint32_t crc);

  const std::vector<Entry>& entries() const { return entries_; }
  Bytes Read(size_t index) const;

 private:
  struct Extent {
    size_t offset;
    size_t storedSize;
    size_t size;
  };

  Bytes bytes_;
  std::vector<Entry> entries_;
  std::vector<Extent> extents_;
};

}  // namespace kelt
