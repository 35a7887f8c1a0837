#pragma once

#include <chrono>
#include <vector>

#include "net/packets/frame.h"

namespace kelt {

class TcpSocket;

/// Cuts the frames out of one socket's stream. An unfinished frame waits here, so its size does not depend on the
/// system's buffers.
class TcpBuffer {
 public:
  /// Waits up to `wait` for bytes, and appends the packets that they complete. False when the peer has closed. Throws
  /// for a socket error, and for a length field that no frame can have, since the stream cannot be realigned after one.
  bool TryGetSocketData(TcpSocket& sk, std::chrono::milliseconds wait, std::vector<Packet>& packets);
  /// Drops the unfinished frame.
  void Clear() { filled_ = 0; }

 private:
  Bytes buffer_ = Bytes(HEAD_SIZE + MAX_RECEIVE);
  size_t filled_ = 0;
};

}  // namespace kelt
