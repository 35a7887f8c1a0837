#include "update/crc_table.h"

#include <bit>
#include <utility>

namespace kelt {
namespace {

uint32_t HashOf(std::string_view path) { return static_cast<uint32_t>(std::hash<std::string_view>()(path)); }

}  // namespace

size_t CrcTable::SlotOf(std::string_view path, uint32_t hash) const {
  for (size_t probe = hash;; ++probe) {
    const size_t index = probe & (slots_.size() - 1);
    const Slot& slot = slots_[index];
    if (slot.entry == 0 || (slot.hash == hash && entries_[slot.entry - 1].path == path)) return index;
  }
}

const std::string* CrcTable::Find(std::string_view path) const {
  const Slot& slot = slots_[SlotOf(path, HashOf(path))];
  return slot.entry == 0 ? nullptr : &entries_[slot.entry - 1].crc;
}

const std::string* CrcTable::Find(std::string_view path, Cursor& cursor) const {
  if (cursor.next < entries_.size() && entries_[cursor.next].path == path) return &entries_[cursor.next++].crc;
  const Slot& slot = slots_[SlotOf(path, HashOf(path))];
  if (slot.entry == 0) return nullptr;
  cursor.next = slot.entry;
  return &entries_[slot.entry - 1].crc;
}

void CrcTable::Set(std::string_view path, std::string_view crc) { *Insert(path).first = crc; }

std::pair<std::string*, bool> CrcTable::Insert(std::string_view path) {
  Reserve(entries_.size() + 1);
  const uint32_t hash = HashOf(path);
  Slot& slot = slots_[SlotOf(path, hash)];
  const bool added = slot.entry == 0;
  if (added) {
    entries_.push_back({std::string(path), {}});
    slot = {hash, static_cast<uint32_t>(entries_.size())};
  }
  return {&entries_[slot.entry - 1].crc, added};
}

void CrcTable::Reserve(size_t count) {
  if (count * 2 <= slots_.size()) return;
  entries_.reserve(std::bit_ceil(count));
  for (const Slot& slot : std::exchange(slots_, std::vector<Slot>(std::bit_ceil(count * 2)))) {
    if (slot.entry != 0) slots_[SlotOf(entries_[slot.entry - 1].path, slot.hash)] = slot;
  }
}

}  // namespace kelt
