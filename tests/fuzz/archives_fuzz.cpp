// Archives from the update server: walked entry by entry, and unpacked, which must keep every entry in its folder.

#include "fuzz/fuzz_target.h"
#include "platform/base/archive_reader.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/zip_writer.h"
#include "update/packages/pack_folder.h"
#include "update/packages/zip_helper.h"

namespace kelt::fuzz {

namespace {

// Stops after 64 entries, so an archive that claims a huge number of them can't hold up the run.
void Walk(ByteSpan bytes) {
  ArchiveReader reader(bytes);
  std::array<uint8_t, 4096> buffer;
  for (int entries = 0; entries < 64; ++entries) {
    const std::optional<ArchiveReader::Entry> entry = reader.Next();
    if (!entry) break;
    (void)paths::IsConfined(entry->name);
    // A read that doesn't fill the buffer ends the entry. One of exactly 4096 bytes takes a second
    // read.
    while (reader.Read(buffer) == buffer.size()) {
    }
  }
}

// The remainder by three picks the unpacker, and bit 4 is a separate flag for the first: selector
// 6 gives 6 % 3 = 0 with the flag set.
void Unpack(ByteSpan bytes, uint8_t selector) {
  const std::string path = paths::Join(WorkFolder(), "archive");
  files::WriteWhole(path, bytes);
  try {
    const std::string out = EmptyFolder("out");
    switch (selector % 3) {
      case 0:
        PackFolder::UnpackByMode("zip", path, out, {}, nullptr, selector & 4);
        break;
      case 1:
        ZIPHelper::ZipDecompress(path, out);
        break;
      default:
        ZIPHelper::DeCompress(path, paths::Join(out, "first"));
        break;
    }
  } catch (const Error&) {
  }
  // Runs after a refused archive too, since entries may have been written before the error.
  RequireConfined({"archive", "out"});
}

Bytes Zip(const std::vector<std::pair<std::string, std::string>>& entries, int level) {
  Bytes archive;
  // The writer hands its output over in pieces, so `archive` is whole only after `Finish`.
  ZipWriter writer([&](ByteSpan bytes) { archive.insert(archive.end(), bytes.begin(), bytes.end()); }, level);
  for (const auto& [name, content] : entries) writer.Add(name, AsBytes(content));
  writer.Finish();
  return archive;
}

}  // namespace

void Setup() { ConfigureApplication(); }

void Run(FuzzInput& input) {
  const uint8_t selector = input.Byte();
  // Bit 8 is tested before bit 16, so 24 decompresses in memory and never walks.
  if (selector & 8) {
    (void)ZIPHelper::DeCompress(input.Rest(), selector);
  } else if (selector & 16) {
    Walk(input.Rest());
  } else {
    Unpack(input.Rest(), selector);
  }
}

std::vector<Bytes> MakeSeeds() {
  const Bytes stored = Zip({{"ui/panel.pakx", "a bundle"}, {"resPackageCrcFiles", "ui/panel_1"}}, 0);
  const Bytes deflated = Zip({{"lua/lua.pakx", "local x = 1 local x = 1 local x = 1"}, {"lua/", ""}}, 9);
  // The first bytes 0, 1 and 2 reach the three unpackers, 16 the walk, and 8 | 64 = 72 the
  // in-memory path.
  return {SeedBuilder(0).Raw(stored).Build(), SeedBuilder(1).Raw(deflated).Build(),
          SeedBuilder(2).Raw(deflated).Build(), SeedBuilder(16).Raw(stored).Build(),
          SeedBuilder(8 | 64).Raw(ZIPHelper::Compress(AsBytes(std::string(64, 'k')))).Build()};
}

}  // namespace kelt::fuzz
