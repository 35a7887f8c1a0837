/*
 * Converts between a frame's wire bytes and its parts: a big-endian header of 13 bytes, then the
 * body. Encoding scrambles a body that is already compressed, so decoding has to unscramble first
 * and inflate second.
 */
#include "net/packets/frame.h"

#include "net/packets/packet_util.h"
#include "platform/base/byte_reader.h"
#include "platform/base/byte_writer.h"
#include "platform/base/error.h"

namespace kelt {

FrameHeader FrameHeader::Read(ByteSpan headData) {
  ByteReader reader(headData, std::endian::big);
  // A braced list is evaluated left to right, so the four reads follow the wire order.
  return {reader.Read<int32_t>(), reader.Read<int32_t>(), reader.Read<int32_t>(), reader.Read<bool>()};
}

Packet Packet::Decode(const FrameHeader& header, ByteSpan body) {
  Packet packet{header.cmd, header.stamp};
  // Without bytes `body` stays unset, and `damaged` stays false even when the header is marked as
  // compressed.
  if (body.empty()) return packet;
  PacketUtil::Encrypt(header.cmd, header.stamp, packet.body.emplace(body.begin(), body.end()));
  if (header.Compressed) packet.body = PacketUtil::unCompressData(*packet.body);
  packet.damaged = !packet.body;
  return packet;
}

Bytes EncodeFrame(int cmd, int stamp, ByteSpan body, bool compressed) {
  if (body.size() > INT32_MAX - FrameHeader::kCountedBytes) Fail("{} bytes do not fit a frame", body.size());
  ByteWriter writer(std::endian::big);
  writer.Reserve(HEAD_SIZE + body.size());
  // The length leaves out 4 of the 13 header bytes: a body of 100 bytes is sent with the length
  // 109.
  writer.Write<int32_t>(body.size() + FrameHeader::kCountedBytes);
  writer.Write<int32_t>(cmd);
  writer.Write<int32_t>(stamp);
  writer.Write<uint8_t>(compressed);
  writer.WriteBytes(body);
  Bytes frame = writer.Take();
  // The header stays plain, since the receiver needs its length, cmd and stamp to derive the same
  // keys.
  PacketUtil::Encrypt(cmd, stamp, std::span(frame).subspan(HEAD_SIZE));
  return frame;
}

}  // namespace kelt
