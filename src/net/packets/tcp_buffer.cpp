/*
 * Collects a socket's bytes in one fixed buffer, decodes each whole frame at its front, and moves
 * the unfinished rest back to the start for the next call.
 */
#include "net/packets/tcp_buffer.h"

#include <algorithm>
#include <cstring>

#include "platform/web/tcp_socket.h"

namespace kelt {

bool TcpBuffer::TryGetSocketData(TcpSocket& sk, std::chrono::milliseconds wait, std::vector<Packet>& packets) {
  // The buffer holds the largest frame, so there is always room for the rest of an unfinished one.
  const std::optional<size_t> count = sk.Receive(std::span(buffer_).subspan(filled_), wait);
  filled_ += count.value_or(0);

  ByteSpan rest(buffer_.data(), filled_);
  std::optional<int> illegalLength;
  while (rest.size() >= HEAD_SIZE) {
    const FrameHeader header = FrameHeader::Read(rest);
    // Lengths from 0 to 8 pass as an empty body: 5 gives a body size of -4, which is raised to 0
    // below.
    if (header.packSize < 0 || header.body_size() > MAX_RECEIVE) illegalLength = header.packSize;
    const size_t bodySize = std::max<int64_t>(header.body_size(), 0);
    if (illegalLength || rest.size() < HEAD_SIZE + bodySize) break;
    packets.push_back(Packet::Decode(header, rest.subspan(HEAD_SIZE, bodySize)));
    rest = rest.subspan(HEAD_SIZE + bodySize);
  }
  std::memmove(buffer_.data(), rest.data(), rest.size());
  filled_ = rest.size();

  // Thrown last, so that the caller still gets the packets cut before the bad header.
  if (illegalLength) Fail("The peer sent a frame with the length {}", *illegalLength);
  // A missing count also differs from 0, so it does not read as a close.
  return count != 0u;
}

}  // namespace kelt
