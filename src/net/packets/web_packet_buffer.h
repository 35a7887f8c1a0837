#pragma once

#include "net/buffers/ring_buffer.h"
#include "net/packets/frame.h"

namespace kelt {

class AbstractTcpClient;

/// Turns WebSocket messages into a connection's data events. Main thread only.
class WebPacketBuffer {
 public:
  explicit WebPacketBuffer(AbstractTcpClient& tcp) : tcp(tcp) {}

  /// For a message that holds exactly one frame. A malformed one is logged and dropped.
  void TryGetSocketDataOneFrame(ByteSpan rawData);
  /// For frames that are split across messages or packed into one.
  void TryGetSocketData(ByteSpan rawData);

  /// Drops the unfinished frame.
  void Clear() { unfinished_.clear(); }
  /// To be called when the connection's queued events are discarded, since their bodies lie in the ring.
  void DropQueuedBodies() { ringBuffer.clear(ringBuffer.dataCount()); }

 private:
  AbstractTcpClient& tcp;
  RingBuffer ringBuffer;
  Bytes unfinished_;
};

}  // namespace kelt
