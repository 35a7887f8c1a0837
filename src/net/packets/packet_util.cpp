/*
 * Unscrambles and inflates frame bodies, and reads big-endian integers. The key stream follows
 * from cmd, stamp and body length alone, so both ends must agree on all three.
 */
#include "net/packets/packet_util.h"

#include "platform/base/byte_reader.h"
#include "platform/base/compression.h"
#include "platform/base/error.h"

namespace kelt {
namespace {

// Servers run the same recurrence in signed 32-bit arithmetic that wraps, which here takes unsigned numbers.
class KeyStream {
 public:
  KeyStream(uint32_t cmd, uint32_t stamp, uint32_t length)
      : stamp_(stamp), length_(length), c_(cmd), s_(stamp), key_((cmd + stamp + length) & 255) {}

  uint8_t GetKey() {
    constexpr int32_t kModulus = 32749;
    // With cmd 1, stamp 2 and length 3 the key starts at 6. Then s_ becomes 2 + 3 - 6 = -1, c_
    // becomes (31 + 6) ^ (-1 + 2) = 36, and the first byte is XORed with 36.
    s_ += length_ - key_;
    // The cast makes the remainder a signed one: 0xFFFFFFFF counts as -1 and stays -1, where an
    // unsigned remainder would give other keys.
    c_ = static_cast<int32_t>((c_ * 31 + key_) ^ (s_ + stamp_)) % kModulus;
    key_ = c_ & 255;
    return static_cast<uint8_t>(key_);
  }

 private:
  const uint32_t stamp_;
  const uint32_t length_;
  uint32_t c_;
  uint32_t s_;
  uint32_t key_;
};

}  // namespace

void PacketUtil::Encrypt(int cmd, int stamp, std::span<uint8_t> data) {
  KeyStream keys(cmd, stamp, data.size());
  for (uint8_t& byte : data) byte ^= keys.GetKey();
}

std::optional<Bytes> PacketUtil::unCompressData(ByteSpan bytes) {
  try {
    return compression::ZlibDecompress(bytes, kLargestInflatedBody);
  } catch (const Error&) {
    // Packet::Decode turns this into `damaged`.
    return std::nullopt;
  }
}

int PacketUtil::ReadUInt32(ByteSpan bs, size_t offset) {
  ByteReader reader(bs, std::endian::big);
  reader.Skip(offset);
  return reader.Read<int32_t>();
}

}  // namespace kelt
