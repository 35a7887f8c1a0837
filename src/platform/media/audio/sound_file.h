#pragma once

#include <memory>

#include "platform/base/bytes.h"
#include "platform/media/audio/sample_stream.h"

namespace kelt {

/// Decodes an Ogg or WAV file in memory.
class SoundFile final : public SampleStream {
 public:
  /// Throws when the bytes are no mono or stereo sound.
  explicit SoundFile(std::shared_ptr<const Bytes> file);
  ~SoundFile() override;

  /// The samples of each channel, as the file states them.
  int64_t length() const { return length_; }
  int channels() const override { return channels_; }
  int frequency() const override { return frequency_; }
  size_t Read(std::span<int16_t> samples) override;
  void Rewind() override;

 private:
  struct Decoder;

  std::unique_ptr<Decoder> decoder_;
  int64_t length_ = 0;
  int64_t samplesRead_ = 0;
  int channels_ = 0;
  int frequency_ = 0;
};

}  // namespace kelt
