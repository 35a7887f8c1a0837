#pragma once

#include <cstdint>
#include <optional>

#include "platform/base/bytes.h"

namespace kelt {

inline constexpr size_t HEAD_SIZE = 13;
/// The largest body that the client takes, as it is on the wire.
inline constexpr int MAX_RECEIVE = 65536;
inline constexpr int kHeartbeatCommand = 266;

/// What comes before a frame's body.
struct FrameHeader {
  /// The header's own bytes that the length field counts.
  static constexpr int kCountedBytes = 9;

  /// The length field.
  int packSize = kCountedBytes;
  int cmd = 0;
  int stamp = 0;
  bool Compressed = false;

  /// Throws for fewer than HEAD_SIZE bytes.
  static FrameHeader Read(ByteSpan headData);

  /// Below 0 when the length field is below 9.
  int64_t body_size() const { return int64_t{packSize} - kCountedBytes; }
};

/// One message, with its body unscrambled and inflated.
struct Packet {
  int cmd = 0;
  int stamp = 0;
  std::optional<Bytes> body;
  /// The body was marked as compressed and did not inflate.
  bool damaged = false;

  /// `body` is as it was on the wire.
  static Packet Decode(const FrameHeader& header, ByteSpan body);
};

/// A whole frame. The body is scrambled here; a compressed one must be deflated already.
Bytes EncodeFrame(int cmd, int stamp, ByteSpan body, bool compressed = false);

}  // namespace kelt
