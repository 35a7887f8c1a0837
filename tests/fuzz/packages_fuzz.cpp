// Resource packages of both versions, unpacked into a folder of their own, and the codecs that their entries use.

#include "app/util/compression_helpers.h"
#include "fuzz/fuzz_target.h"
#include "platform/base/compression.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "update/packages/pack_folder.h"

namespace kelt::fuzz {

namespace {

// Indexed by the selector's lowest bit, so the order is part of the input format.
constexpr const char* kModes[] = {"lz4", "LZMA"};

void Unpack(std::string_view mode, ByteSpan package, bool overwrite) {
  const std::string path = paths::Join(WorkFolder(), "package.upk");
  files::WriteWhole(path, package);
  PackFolder::Paths unpacked;
  try {
    PackFolder::UnpackByMode(std::string(mode), path, EmptyFolder("out"), {}, &unpacked, overwrite);
  } catch (const Error&) {
  }
  RequireConfined({"package.upk", "out"});
}

void Decode(FuzzInput& input) {
  const uint8_t codec = input.Byte();
  // The remainder keeps its sign, so the codecs also meet negative sizes, while the magnitude
  // stays below 16 MiB.
  const int size = input.Number<int32_t>() % (1 << 24);
  const ByteSpan data = input.Rest();
  // The two low bits choose, so every byte names a codec. The last one ignores the size from the
  // input and takes a fixed 16 MiB.
  switch (codec & 3) {
    case 0:
      (void)LZMAHelper::DeCompress(data, size);
      break;
    case 1:
      (void)LZ4Helper::DeCompress(data, size);
      break;
    case 2:
      (void)GZIPHelper::DeCompress(data, size);
      break;
    default:
      (void)compression::ZlibDecompress(data, 1 << 24);
      break;
  }
}

}  // namespace

void Setup() { ConfigureApplication(); }

void Run(FuzzInput& input) {
  const uint8_t selector = input.Byte();
  // Selectors 0 to 3 unpack a package: bit 0 is the mode and bit 1 is overwrite, so 3 means LZMA
  // with overwrite. All others go to the codecs.
  if (selector >= 4) return Decode(input);
  Unpack(kModes[selector & 1], input.Rest(), selector & 2);
}

std::vector<Bytes> MakeSeeds() {
  const std::string folder = EmptyFolder("seed");
  files::WriteWhole(paths::Join(folder, "ui/panel.pakx"), "a bundle's bytes, a bundle's bytes, a bundle's bytes");
  files::WriteWhole(paths::Join(folder, "resPackageCrcFiles"), "ui/panel_1234,lua/lua_99");
  const std::string package = paths::Join(WorkFolder(), "seed.upk");
  std::vector<Bytes> seeds;
  PackFolder::Pack(folder, package, {}, [](ByteSpan content) { return LZ4Helper::Compress(content); });
  // Each selector has to fit the way its package was packed: 0 and 2 read in lz4 mode, 1 in LZMA
  // mode.
  seeds.push_back(SeedBuilder(0).Raw(ReadAndRemove(package)).Build());
  PackFolder::Pack(folder, package, {}, {});
  seeds.push_back(SeedBuilder(2).Raw(ReadAndRemove(package)).Build());
  PackFolder::Pack2(folder, package, {}, [](const std::string& path) { return LZMAHelper::Compress(path); });
  seeds.push_back(SeedBuilder(1).Raw(ReadAndRemove(package)).Build());
  const Bytes plain = ToBytes("the same words again and again, the same words again and again");
  const auto sized = [&](uint8_t codec, const Bytes& data) {
    // The size goes in as four bytes, low byte first, with only the lowest one filled. The text
    // has 62 bytes, and must stay below 256 for this to hold.
    const auto size = static_cast<uint8_t>(plain.size());
    return SeedBuilder(4).Raw(Bytes{codec, size, 0, 0, 0}).Raw(data).Build();
  };
  seeds.push_back(sized(0, LZMAHelper::Compress(plain)));
  seeds.push_back(sized(1, LZ4Helper::Compress(plain)));
  seeds.push_back(sized(2, GZIPHelper::Compress(plain)));
  seeds.push_back(sized(3, compression::ZlibCompress(plain)));
  // Unpack does not allow a folder named "seed", so leaving it would make a later run abort.
  files::RemoveAll(folder);
  return seeds;
}

}  // namespace kelt::fuzz
