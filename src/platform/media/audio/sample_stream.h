#pragma once

#include <cstdint>
#include <span>

namespace kelt {

/// Sound that is decoded while it plays: 16 bits, mono or interleaved stereo.
class SampleStream {
 public:
  virtual ~SampleStream() = default;

  virtual int channels() const = 0;
  virtual int frequency() const = 0;
  /// Fills `samples`, or less of it at the end, and returns the count. Throws when the sound is damaged.
  virtual size_t Read(std::span<int16_t> samples) = 0;
  /// Goes back to the start.
  virtual void Rewind() = 0;
};

}  // namespace kelt
