/*
 * Keeps its bytes in a fixed array, described by the index of the oldest byte and a count; the end
 * is computed from these two, so a full ring and an empty one differ only in the count. Writing
 * adds at the end, reading copies from the front, and only clear frees room.
 */
#include "net/buffers/ring_buffer.h"

#include <algorithm>

#include "net/packets/packet_util.h"
#include "platform/base/error.h"

namespace kelt {

RingBuffer::RingBuffer(size_t size) : data_(size) {
  if (size == 0) Fail("A ring buffer needs room for at least one byte");
}

void RingBuffer::writeBuffer(ByteSpan buffer) {
  if (!canWrite(buffer.size())) Fail("环形内存池没有足够的空间写入数据。");
  // Must precede the new count, which moves end(). With 8 bytes of room, start 6 and 1 byte held,
  // 3 new bytes go to 7, 0 and 1.
  CopyIn(buffer, end());
  dataCount_ += buffer.size();
}

void RingBuffer::readBuffer(std::span<uint8_t> targetBytes) const {
  if (targetBytes.size() > dataCount_) Fail("读取长度超过数据长度，环形缓冲区异常");
  const size_t beforeWrap = std::min(targetBytes.size(), data_.size() - start_);
  const auto rest = std::copy_n(data_.begin() + start_, beforeWrap, targetBytes.begin());
  std::copy_n(data_.begin(), targetBytes.size() - beforeWrap, rest);
}

void RingBuffer::clear(size_t count) {
  // Needs the old count. An emptied ring starts again at 0, so the next write does not wrap.
  start_ = count < dataCount_ ? IndexOf(count) : 0;
  dataCount_ -= std::min(count, dataCount_);
}

uint8_t RingBuffer::operator[](size_t index) const {
  if (index >= dataCount_) Fail("环形缓冲区异常，索引溢出");
  return data_[IndexOf(index)];
}

void RingBuffer::encrypt(int cmd, int stamp, size_t length) {
  if (length > dataCount_) Fail("获取数据包加密数据时溢出");
  // The bytes may wrap, and the scrambler needs them in one piece.
  Bytes body(length);
  readBuffer(body);
  PacketUtil::Encrypt(cmd, stamp, body);
  CopyIn(body, start_);
}

void RingBuffer::CopyIn(ByteSpan bytes, size_t index) {
  const size_t beforeWrap = std::min(bytes.size(), data_.size() - index);
  std::ranges::copy(bytes.first(beforeWrap), data_.begin() + index);
  std::ranges::copy(bytes.subspan(beforeWrap), data_.begin());
}

}  // namespace kelt
