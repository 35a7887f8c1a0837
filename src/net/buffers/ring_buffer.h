#pragma once

#include <span>

#include "platform/base/bytes.h"

namespace kelt {

/// A first-in, first-out store of bytes with a fixed capacity. Asking for more than it has throws.
class RingBuffer {
 public:
  static constexpr size_t BUFFER_SIZE = 2 * 1024 * 1024;

  explicit RingBuffer(size_t size = BUFFER_SIZE);

  const Bytes& data() const { return data_; }
  size_t dataCount() const { return dataCount_; }
  size_t start() const { return start_; }
  size_t end() const { return IndexOf(dataCount_); }
  /// The free bytes.
  size_t getReserveCount() const { return data_.size() - dataCount_; }
  bool canWrite(size_t count) const { return count <= getReserveCount(); }

  void writeBuffer(ByteSpan buffer);
  /// Fills `targetBytes` from the front, and consumes nothing.
  void readBuffer(std::span<uint8_t> targetBytes) const;
  /// Consumes `count` bytes, or all there are.
  void clear(size_t count);
  uint8_t operator[](size_t index) const;

  /// Applies the packet scrambler to the first `length` bytes.
  void encrypt(int cmd, int stamp, size_t length);

 private:
  size_t IndexOf(size_t offset) const { return (start_ + offset) % data_.size(); }
  void CopyIn(ByteSpan bytes, size_t index);

  Bytes data_;
  size_t dataCount_ = 0;
  size_t start_ = 0;
};

}  // namespace kelt
