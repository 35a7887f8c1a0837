#pragma once

#include <cstdint>
#include <span>

namespace kelt {

/// Decoded sound, held by the mixer.
class SampleBuffer {
 public:
  /// Mono, or interleaved stereo.
  SampleBuffer(std::span<const int16_t> samples, int channels, int frequency);
  ~SampleBuffer();
  SampleBuffer(const SampleBuffer&) = delete;
  SampleBuffer& operator=(const SampleBuffer&) = delete;

  unsigned handle() const { return handle_; }

 private:
  unsigned handle_ = 0;
};

}  // namespace kelt
