#include "update/packages/package_reader.h"

#include <climits>

#include "platform/base/byte_reader.h"
#include "platform/base/error.h"

namespace kelt {

PackageReader::PackageReader(const std::string& path)
    : file_(path, File::Mode::Read), size_(file_.size()), bytesLeft_(size_) {
  compressed_ = Take(1, field_)[0] != 0;
  entriesLeft_ = TakeInt();
}

std::optional<PackageReader::Entry> PackageReader::Next() {
  if (entriesLeft_ < 1) return std::nullopt;
  --entriesLeft_;

  Entry entry;
  entry.path = AsText(Take(TakePathLength(), field_));
  const int storedSize = TakeInt();
  if (storedSize < 0) FailBecause("an entry has a negative length");
  entry.data = Take(storedSize, data_);
  if (compressed_) entry.plainSize = TakeInt();
  if (entry.plainSize < 0 || entry.plainSize > INT_MAX - kHeadroom) FailBecause("an entry has an impossible length");
  return entry;
}

ByteSpan PackageReader::Take(uint64_t count, Bytes& storage) {
  if (count > bytesLeft_) FailBecause("it ends too soon");
  if (storage.size() < count) {
    // Not `resize`, which would hold the old bytes beside a doubled allocation.
    storage = Bytes();
    storage = Bytes(count);
  }
  const std::span<uint8_t> bytes(storage.data(), count);
  if (file_.Read(bytes) != count) FailBecause("it ends too soon");
  bytesLeft_ -= count;
  return bytes;
}

int PackageReader::TakeInt() { return ByteReader(Take(sizeof(int32_t), field_)).Read<int32_t>(); }

uint64_t PackageReader::TakePathLength() {
  constexpr size_t kLongest = 5;
  Bytes varint;
  do {
    if (varint.size() == kLongest) FailBecause("a path has an impossible length");
    varint.push_back(Take(1, field_)[0]);
  } while (varint.back() & 0x80);
  return ByteReader(varint).ReadVarint();
}

void PackageReader::FailBecause(std::string_view reason) const {
  Fail("The package {} is damaged: {}", file_.path(), reason);
}

}  // namespace kelt
