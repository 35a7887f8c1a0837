#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/base/bytes.h"

namespace kelt::test {

/// A mono sine at half of the full scale.
std::vector<int16_t> Tone(float hertz, float seconds, int rate);

/// English words as a synthetic voice speaks them, with a little silence around them. Needs espeak-ng and sox.
std::vector<int16_t> Speech(const std::string& words, int rate);

/// A 16-bit WAV file. Stereo samples are interleaved.
Bytes WavFile(std::span<const int16_t> samples, int rate, int channels = 1);

/// Records what the client mixes into memory while it lives.
class MixCapture {
 public:
  MixCapture();
  ~MixCapture();

  /// From -1 to 1, at `AudioOutput::kRate`.
  const std::vector<float>& left() const { return left_; }
  const std::vector<float>& right() const { return right_; }
  /// The largest magnitude on either side.
  float Peak() const;
  /// The amplitude of one frequency on the left, over the whole recording.
  float Amplitude(float hertz) const;
  void Clear();

 private:
  std::vector<float> left_;
  std::vector<float> right_;
};

}  // namespace kelt::test
