/*
 * Packs entries into a single block of bytes and opens such a block for reading. Write lays out a
 * header, the archive name, a count and then the entries, and fills in the checksum last because
 * it covers what follows the header. The constructor checks the header before it trusts any count
 * or size, then walks the entries once, noting where each one's data lies without unpacking it.
 * Read uses those notes to unpack one entry on demand, so the object keeps the whole block in
 * memory.
 */
#include "platform/world/content/bundle_file.h"

#include "platform/base/byte_reader.h"
#include "platform/base/byte_writer.h"
#include "platform/base/compression.h"
#include "platform/base/crypto.h"
#include "platform/base/error.h"
#include "platform/world/content/bundle.h"

namespace kelt {
namespace {

constexpr std::string_view kMagic = "PAKX";
constexpr uint32_t kVersion = 1;
// Magic, version and checksum take 4 + 4 + 4 = 12 bytes, so the file's own checksum starts right
// after itself.
constexpr size_t kCheckedFrom = 12;
// Three strings and two varints take at least a byte each, even for an empty entry: 3 + 2 = 5.
constexpr size_t kSmallestEntry = 5;
// No LZ4 block expands further, so a larger size is a lie that must not be allocated.
constexpr uint64_t kBestRatio = 255;

std::string ArchiveName(std::string_view key) {
  const std::string digits = crypto::Md5Hex(key);
  return fmt::format("{}{}/{}{}", kArchivePathPrefix, digits, kArchiveNamePrefix, digits);
}

void CheckHeader(ByteReader& reader, ByteSpan bytes, uint32_t expectedCrc) {
  if (!AsText(bytes).starts_with(kMagic)) Fail("not a bundle");
  reader.Skip(kMagic.size());
  if (const auto version = reader.Read<uint32_t>(); version != kVersion) Fail("unknown bundle version {}", version);
  const auto ownCrc = reader.Read<uint32_t>();
  // One pass is enough: a file with the expected CRC is the one that was built.
  if (expectedCrc != 0) {
    // The expected CRC covers the whole file, header included, whereas the stored one covers only
    // the bytes from kCheckedFrom on. The two are therefore not interchangeable.
    if (const uint32_t crc = crypto::Crc32(bytes); crc != expectedCrc) Fail("the CRC is {}, not {}", crc, expectedCrc);
  } else if (crypto::Crc32(bytes.subspan(kCheckedFrom)) != ownCrc) {
    Fail("the bundle is damaged or incomplete");
  }
  if (!reader.ReadString().starts_with(kArchivePathPrefix)) Fail("the archive name is damaged");
}

}  // namespace

Bytes BundleFile::Write(std::string_view key, const std::vector<Item>& items) {
  ByteWriter writer;
  writer.WriteText(kMagic);
  writer.Write<uint32_t>(kVersion);
  // Holds the checksum's place at offset 8 until the rest is written.
  writer.Write<uint32_t>(0);
  writer.WriteString(ArchiveName(key));
  writer.Write<uint32_t>(static_cast<uint32_t>(items.size()));
  for (const auto& [entry, data] : items) {
    const Bytes packed = data.empty() ? Bytes() : compression::Lz4Compress(data);
    // Packed data is kept only when it is strictly smaller, since Read takes equal sizes to mean
    // unpacked data. 100 bytes that pack to 60 are stored as 60; if they pack to 100 or 104, the
    // original 100 are stored.
    const ByteSpan stored = packed.size() < data.size() ? ByteSpan(packed) : ByteSpan(data);
    writer.WriteString(entry.id);
    writer.WriteString(entry.name);
    writer.WriteString(entry.format);
    writer.WriteVarint(data.size());
    writer.WriteVarint(stored.size());
    writer.WriteBytes(stored);
  }
  writer.WriteAt<uint32_t>(kCheckedFrom - sizeof(uint32_t),
                           crypto::Crc32(ByteSpan(writer.bytes()).subspan(kCheckedFrom)));
  return writer.Take();
}

BundleFile::BundleFile(Bytes bytes, uint32_t crc) : bytes_(std::move(bytes)) {
  // Reads from the member, because the parameter has already been moved from.
  ByteReader reader(bytes_);
  CheckHeader(reader, bytes_, crc);
  for (size_t count = reader.ReadCount(kSmallestEntry); count > 0; --count) {
    // Braces evaluate their elements from left to right, so the strings are read in the order
    // Write wrote them.
    entries_.push_back({reader.ReadString(), reader.ReadString(), reader.ReadString()});
    const uint64_t size = reader.ReadVarint();
    const uint64_t storedSize = reader.ReadVarint();
    // The position is taken after both sizes are read, so it is where the data begins. Entries and
    // extents grow together and share an index.
    extents_.push_back({reader.position(), storedSize, size});
    reader.Skip(storedSize);
    // Write never stores more than the original size, and 10 stored bytes may claim at most 2550.
    // Checking here keeps Read from allocating by a false size.
    if (size < storedSize || size > storedSize * kBestRatio) Fail("{} has an impossible size", entries_.back().id);
  }
}

Bytes BundleFile::Read(size_t index) const {
  // An index out of range throws here.
  const auto [offset, storedSize, size] = extents_.at(index);
  const ByteSpan stored = ByteSpan(bytes_).subspan(offset, storedSize);
  if (storedSize == size) return ToBytes(stored);
  Bytes data(size);
  if (compression::Lz4DecompressInto(stored, data) != size) Fail("the entry is shorter than it claims");
  return data;
}

}  // namespace kelt
