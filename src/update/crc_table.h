#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kelt {

/// The text of each bundle's CRC, by path. Entries lie side by side in the order of their list, so that comparing two
/// long lists reads memory from front to back, where a table of nodes would miss the cache at every bundle.
class CrcTable {
 public:
  struct Entry {
    std::string path;
    std::string crc;
  };

  /// Where the last path was found, so that a walk through a list in the table's own order needs no hashing.
  struct Cursor {
    size_t next = 0;
  };

  /// Null for a path that is not listed. Valid until the next change.
  const std::string* Find(std::string_view path) const;
  /// The same, but first tries the entry after the one that `cursor` found last.
  const std::string* Find(std::string_view path, Cursor& cursor) const;
  void Set(std::string_view path, std::string_view crc);
  /// The CRC of `path`, added empty where the path is not listed yet, and whether it has been added.
  std::pair<std::string*, bool> Insert(std::string_view path);
  void Reserve(size_t count);

  const std::vector<Entry>& entries() const { return entries_; }

 private:
  struct Slot {
    uint32_t hash = 0;
    /// Counts from 1; 0 in a free slot.
    uint32_t entry = 0;
  };

  /// The path's slot, or the free one that it would take.
  size_t SlotOf(std::string_view path, uint32_t hash) const;

  std::vector<Entry> entries_;
  /// A power of two, and never more than half taken.
  std::vector<Slot> slots_ = std::vector<Slot>(2);
};

}  // namespace kelt
