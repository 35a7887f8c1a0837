#pragma once

#include <optional>
#include <span>

#include "platform/base/bytes.h"

namespace kelt {

/// The codecs of a frame's body; docs/protocols/game-connection.md has the format.
class PacketUtil {
 public:
  static constexpr size_t kLargestInflatedBody = 64 * 1024 * 1024;

  /// Scrambles a body in place. Doing it again restores the body.
  static void Encrypt(int cmd, int stamp, std::span<uint8_t> data);
  /// None for anything but a zlib stream of at most `kLargestInflatedBody` bytes.
  static std::optional<Bytes> unCompressData(ByteSpan bytes);
  /// Big-endian, and signed despite the name.
  static int ReadUInt32(ByteSpan bs, size_t offset);
};

}  // namespace kelt
