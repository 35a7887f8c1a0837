/*
 * Checks the byte-level codecs against known bytes, by round trips and with damaged input. Known
 * vectors show that the formats match other programs, which a round trip alone cannot, since an
 * encoder and a decoder may share a mistake. Damaged, cut or oversized input must end in an Error,
 * without reading or writing past a buffer or reserving memory for a size that is only claimed.
 * Random data comes from fixed seeds, so a failure can be repeated.
 */
#include <gmock/gmock.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <limits>

#include "platform/base/byte_reader.h"
#include "platform/base/byte_writer.h"
#include "platform/base/compression.h"
#include "platform/base/crypto.h"
#include "platform/base/error.h"
#include "platform/base/message_pack.h"
#include "platform/base/random.h"

namespace kelt::test {
namespace {

using namespace compression;
using crypto::FromHex;
using crypto::ToHex;

TEST(ByteReader, ReadsBothOrdersAndNeverPassesTheEnd) {
  ByteWriter writer(std::endian::big);
  writer.Write<uint16_t>(0);
  writer.Write<float>(1);
  writer.WriteVarint(300);
  // Fills in the two bytes reserved at the start, as for a size known only once the rest is
  // written, and leaves the end of the data where it was.
  writer.WriteAt<uint16_t>(0, 0x0102);
  EXPECT_EQ(ToHex(writer.bytes()), "01023f800000ac02");

  ByteReader reader(writer.bytes());
  // The writer was big-endian and the reader is not, so the bytes 01 02 read as 0x0201.
  EXPECT_EQ(reader.Read<uint16_t>(), 0x0201);
  EXPECT_THROW(reader.Read<int64_t>(), Error);
  // Adding SIZE_MAX to the position would wrap around, so the check has to compare with what
  // remains. Both failed reads leave the position at 2.
  EXPECT_THROW(reader.ReadSpan(SIZE_MAX), Error);
  EXPECT_EQ(reader.position(), 2u);
  // The float's bytes read as a count of 32,831, far more than the bytes left. The four bytes are
  // consumed all the same, which puts the varint next.
  EXPECT_THROW(reader.ReadCount(), Error);
  // ac 02 is 44 + 2 * 128 = 300. The position is now 8, the end, so 9 is out of range.
  EXPECT_EQ(reader.ReadVarint(), 300u);
  EXPECT_THROW(reader.Seek(9), Error);
}

TEST(Crypto, MatchesPublishedVectors) {
  EXPECT_EQ(crypto::Md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
  // The second argument carries the checksum so far. The innermost call runs first, so this covers
  // "12345", then "6789", then nothing, and must equal the checksum of the whole.
  EXPECT_EQ(crypto::Crc32({}, crypto::Crc32(AsBytes("6789"), crypto::Crc32(AsBytes("12345")))), 0xcbf43926);

  const Bytes key = FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
  const Bytes iv = FromHex("000102030405060708090a0b0c0d0e0f");
  const Bytes plain = FromHex("6bc1bee22e409f96e93d7e117393172a");
  const Bytes cipher = crypto::AesCbcEncrypt(plain, key, iv);
  // Only the first block is compared, because padding adds a second one to a plain text of exactly
  // 16 bytes.
  EXPECT_THAT(ToHex(cipher), testing::StartsWith("f58c4c04d6e5f1ba779eabfb5f7bfbd6"));
  EXPECT_EQ(crypto::AesCbcDecrypt(cipher, key, iv), plain);
  // 31 bytes are not a whole number of 16-byte blocks, and 5 bytes are no AES key length.
  EXPECT_THROW(crypto::AesCbcDecrypt(ByteSpan(cipher).first(31), key, iv), Error);
  EXPECT_THROW(crypto::AesCbcDecrypt(cipher, ByteSpan(key).first(5), iv), Error);
}

TEST(Crypto, Base64IsStrict) {
  for (const auto& [plain, coded] : {std::pair{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo\xfb\xff", "Zm9v+/8="}}) {
    EXPECT_EQ(crypto::ToBase64(AsBytes(plain)), coded);
    // A line break at the end is accepted, though the rest is strict.
    EXPECT_EQ(crypto::FromBase64(std::string(coded) + "\r\n"), ToBytes(plain));
  }
  // In turn: padding left out, too much padding, data after the padding, and a character outside
  // the alphabet.
  for (const char* bad : {"Zg", "Z===", "Zg==Zg==", "Z*g="}) EXPECT_THROW(crypto::FromBase64(bad), Error) << bad;
}

TEST(Compression, ReadsOtherProgramsOutput) {
  const Bytes plain = ToBytes("abcabcabcabcabcabc");
  EXPECT_EQ(ZlibDecompress(FromHex("789c4b4c4a4e444500417c06e5")), plain);
  EXPECT_EQ(GzipDecompress(FromHex("1f8b08000000000002034b4c4a4e44450004c026dc120000000000")), plain);
  EXPECT_EQ(Lz4Decompress(FromHex("366162630300506263616263")), plain);
  EXPECT_EQ(LzmaDecompress({0x5d, 0, 0, 0x80, 0}, FromHex("00309888aa02a643ebffffb5800000"), plain.size()), plain);
}

TEST(Compression, RoundTripsUpToTheLimitAndRefusesCutData) {
  Random random(1);
  for (const size_t size : {0, 1, 4096, 300000}) {
    Bytes plain(size);
    // Four different byte values give data that shrinks but still holds more than one long run.
    for (uint8_t& byte : plain) byte = random.Range(0, 4);
    const LzmaStream lzma = LzmaCompress(plain);
    EXPECT_EQ(LzmaDecompress(lzma.properties, lzma.data, size), plain);
    // LZMA is told its output size, so asking for more than the stream holds is an error and not a
    // short result.
    EXPECT_THROW(LzmaDecompress(lzma.properties, lzma.data, size + 100000), Error);

    for (const auto& [packed, unpack] : {std::pair{ZlibCompress(plain), &ZlibDecompress},
                                         {GzipCompress(plain), &GzipDecompress},
                                         {Lz4Compress(plain), &Lz4Decompress}}) {
      EXPECT_EQ(unpack(packed, size), plain);
      // With size 0, size - 1 would wrap to the largest size_t and be no limit at all.
      if (size == 0) continue;
      // The limit is inclusive: exactly size passes above, and one byte less is refused.
      EXPECT_THROW(unpack(packed, size - 1), Error);
      EXPECT_THROW(unpack(ByteSpan(packed).first(packed.size() - 1), size), Error);
    }
  }
}

// Decodes 24 bytes whose header claims a dictionary and an output of 2 GiB, with the address space bounded to what
// the process holds and 256 MiB more. Sanitizers reserve far more addresses than that, so there the bound is left out.
[[noreturn]] void DecodeAClaimOfTwoGigabytes() {
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
  // The first number in statm is the total size of the process in pages, the same quantity that
  // RLIMIT_AS bounds.
  std::ifstream statm("/proc/self/statm");
  rlim_t pages = 0;
  statm >> pages;
  const rlim_t room = pages * sysconf(_SC_PAGESIZE) + (rlim_t{256} << 20);
  const rlimit limit{.rlim_cur = room, .rlim_max = room};
  // From here on, reserving 2 GiB fails with an exception other than Error, so the child would not
  // reach the exit with 0.
  setrlimit(RLIMIT_AS, &limit);
#endif
  try {
    LzmaDecompress({0x5d, 0, 0, 0, 0x80}, FromHex("00309888aa02a643ebffffb5800000112233445566778899"),
                   (size_t{1} << 31) - 1);
  } catch (const Error& error) {
    // The death test matches its pattern against what the child writes to stderr.
    std::fputs(error.what(), stderr);
    std::exit(0);
  }
  // Reached if the decoder accepts the data, which must fail the test as well.
  std::exit(1);
}

TEST(Compression, AnLzmaHeaderThatClaimsGigabytesCostsOnlyTheData) {
  // The body runs in a child process, so its memory limit does not stay on the tests that follow.
  EXPECT_EXIT(DecodeAClaimOfTwoGigabytes(), testing::ExitedWithCode(0), "damaged or ends too soon");
}

TEST(Compression, Lz4RepeatsNearMatchesAndRefusesFalseOnes) {
  std::string alternating;
  for (int i = 0; i < 292; ++i) alternating += "xy"[i % 2];
  // Runs of one byte and of two, the second ending within its period, each followed by the five literals that end
  // every sound block.
  EXPECT_EQ(Lz4DecompressUpTo(FromHex("1f610100ff00506263646566"), 400), ToBytes(std::string(275, 'a') + "bcdef"));
  EXPECT_EQ(Lz4Decompress(FromHex("2f78790200ff10502121212121")), ToBytes(alternating + "!!!!!"));
  // The block decodes to 275 + 5 = 280 bytes, so a limit of 279 is one too few.
  EXPECT_THROW(Lz4DecompressUpTo(FromHex("1f610100ff00506263646566"), 279), Error);
  EXPECT_THROW(Lz4Decompress(FromHex("1f610100ff00506263646566"), 279), Error);

  // Blocks that would decode past a small limit stop at it.
  const std::string nearTheEnd = "14610100f011" + std::string(64, '7');
  EXPECT_THROW(Lz4DecompressUpTo(FromHex(nearTheEnd), 9), Error);
  EXPECT_THROW(Lz4DecompressUpTo(FromHex("f20974689bdefffcffffffffffffffff73616d6520776f726402007300617a61692f20616e2e"
                                         "2e002f2000f5fffff8ff0200000000000000000000012e2e002f2000f5fffff8ff0200000000"
                                         "0f00000006fa0000000100686520fffffffffffc50616761696e"),
                                 31),
               Error);

  // An offset from before the start, cut blocks, and a block whose last match ends one literal before its end, which
  // the format does not allow: every form of the decoder refuses each alike.
  for (const char* bad :
       {"1f610200ff00506263646566", "5061", "f0", "1f6101", "f0ff", "1f610100ff", "1f610100ff001062"}) {
    EXPECT_THROW(Lz4DecompressUpTo(FromHex(bad), 400), Error) << bad;
    EXPECT_THROW(Lz4Decompress(FromHex(bad)), Error) << bad;
    // As large as the limit of 400 above, so a refusal comes from the damage and not from a lack
    // of room.
    Bytes buffer(400);
    EXPECT_THROW(Lz4DecompressInto(FromHex(bad), buffer), Error) << bad;
  }
}

TEST(Compression, Lz4BlocksOfLongSequencesThatAreDamagedAreRefusedOrStayWithinTheirLimit) {
  Random random(2);
  // The plain text strings together tails of this block, each more than 512 bytes long, so the
  // packed form consists largely of long matches.
  Bytes stock(1024), plain;
  for (uint8_t& byte : stock) byte = random.Range(0, 256);
  while (plain.size() < 20000) plain.insert(plain.end(), stock.begin() + random.Range(0, 512), stock.end());
  const Bytes packed = Lz4Compress(plain);
  for (int round = 0; round < 3000; ++round) {
    Bytes damaged = packed;
    // Positions and values may repeat, so a round can change fewer than three bytes or even none.
    for (int change = 0; change < 3; ++change) damaged[random.Range(0, int(damaged.size()))] = random.Range(0, 256);
    try {
      // An LZ4 block has no checksum, so damage may decode to wrong bytes without an error. The
      // test therefore checks the size and not the content. An exception other than Error fails
      // the test.
      EXPECT_LE(Lz4DecompressUpTo(damaged, plain.size()).size(), plain.size());
    } catch (const Error&) {
    }
    try {
      EXPECT_LE(Lz4Decompress(damaged, plain.size()).size(), plain.size());
    } catch (const Error&) {
    }
  }
}

TEST(MessagePack, ReadsAndWritesTheStandardForms) {
  const Json value = Json::Parse(R"({"t":0,"l":[-1,300,0.5,null,true,"a"]})");
  const Bytes packed = FromHex("82a17400a16c96ffcd012ccb3fe0000000000000c0c3a161");
  EXPECT_EQ(message_pack::Encode(value), packed);
  EXPECT_EQ(message_pack::Decode(packed), value);
  // An integer key becomes text and a binary value becomes a string, as JSON has neither.
  EXPECT_EQ(message_pack::Decode(FromHex("8107c40162")).Dump(), R"({"7":"b"})");
  // Two of these claim about four billion elements or characters with almost nothing behind them.
  // The last opens 9,999 arrays inside one another, which must end in an Error and not in an
  // exhausted stack.
  for (const Bytes& bad : {Bytes(), FromHex("c1"), FromHex("ddffffffff"), FromHex("dbffffffff61"), Bytes(9999, 0x91)}) {
    EXPECT_THROW(message_pack::Decode(bad), Error);
  }
}

TEST(MessagePack, WritesWholeNumbersAsIntegersOnlyWithinTheirRange) {
  // The signed form reaches down to -2^63 and the unsigned one up to 2^64 - 2048, the largest
  // double below 2^64. Beyond these a conversion to an integer is undefined in C++, so the range
  // has to be tested first and the number kept as a float.
  for (const auto& [number, packed] : {std::pair{-0x1p63, "d38000000000000000"},
                                       {0x1p64 - 2048, "cffffffffffffff800"},
                                       {0x1p64, "cb43f0000000000000"},
                                       {-0x1p64, "cbc3f0000000000000"},
                                       {1e300, "cb7e37e43c8800759c"},
                                       {0x1p63, "cf8000000000000000"},
                                       {std::numeric_limits<double>::infinity(), "cb7ff0000000000000"},
                                       {2.0, "02"}}) {
    EXPECT_EQ(ToHex(message_pack::Encode(Json(number))), packed) << number;
  }
  // The largest unsigned integer reads as 2^64, and must be written back as a float.
  EXPECT_EQ(ToHex(message_pack::Encode(message_pack::Decode(FromHex("cfffffffffffffffff")))), "cb43f0000000000000");
}

}  // namespace
}  // namespace kelt::test
