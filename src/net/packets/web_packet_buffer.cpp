/*
 * Cuts WebSocket messages into frames, decodes them and queues those that the connection accepts
 * as events. One entry point takes a message as a single frame and can place the body in the ring;
 * the other gathers bytes across messages and gives each event its own body.
 */
#include "net/packets/web_packet_buffer.h"

#include "app/logger.h"
#include "net/abstract_tcp_client.h"

namespace kelt {
namespace {

void WarnOfBodySize(const FrameHeader& header) {
  Logger::LogWarning("body_size if error,body_size:{},cmd:{},packSize:{}", header.body_size(), header.cmd,
                     header.packSize);
}

bool HasLegalSize(const FrameHeader& header) { return header.body_size() >= 0 && header.body_size() <= MAX_RECEIVE; }

// Needs HasLegalSize to have passed, because a negative body size would be converted to unsigned
// in this sum.
bool IsWhole(const FrameHeader& header, ByteSpan frame) { return frame.size() >= HEAD_SIZE + header.body_size(); }

Packet DecodeFrame(const FrameHeader& header, ByteSpan frame) {
  return Packet::Decode(header, frame.subspan(HEAD_SIZE, header.body_size()));
}

}  // namespace

void WebPacketBuffer::TryGetSocketDataOneFrame(ByteSpan rawData) {
  Clear();
  // A message longer than its frame is accepted, and the extra bytes are ignored.
  if (rawData.size() < HEAD_SIZE) return Logger::LogWarning("A message of {} bytes holds no frame", rawData.size());
  const FrameHeader header = FrameHeader::Read(rawData);
  if (!HasLegalSize(header) || !IsWhole(header, rawData)) return WarnOfBodySize(header);

  Packet packet = DecodeFrame(header, rawData);
  if (!tcp.Accept(packet)) return;
  const ByteSpan body = packet.body ? ByteSpan(*packet.body) : ByteSpan();
  // When the ring has no room, the event carries the body itself instead of a size that refers to
  // the ring.
  if (!ringBuffer.canWrite(body.size())) return tcp.EnqueueEvent(packet.cmd, packet.stamp, std::move(packet.body));
  ringBuffer.writeBuffer(body);
  tcp.EnqueueEvent(packet.cmd, packet.stamp, body.size(), ringBuffer);
}

void WebPacketBuffer::TryGetSocketData(ByteSpan rawData) {
  unfinished_.insert(unfinished_.end(), rawData.begin(), rawData.end());
  // This is a view into unfinished_, so nothing may add to or clear that buffer while the loop
  // goes on.
  ByteSpan rest = unfinished_;
  while (rest.size() >= HEAD_SIZE) {
    const FrameHeader header = FrameHeader::Read(rest);
    if (!HasLegalSize(header)) {
      WarnOfBodySize(header);
      // After a bad length the next frame's start is unknown, so all held bytes go. Events queued
      // earlier in the loop stay.
      return Clear();
    }
    if (!IsWhole(header, rest)) break;
    Packet packet = DecodeFrame(header, rest);
    if (tcp.Accept(packet)) tcp.EnqueueEvent(packet.cmd, packet.stamp, std::move(packet.body));
    rest = rest.subspan(HEAD_SIZE + header.body_size());
  }
  // Removes what was consumed: with 30 bytes held and 10 left in `rest`, the first 20 go.
  unfinished_.erase(unfinished_.begin(), unfinished_.end() - rest.size());
}

}  // namespace kelt
