#pragma once

#include <memory>

#include "platform/world/content/asset.h"

namespace kelt {

class SampleBuffer;
class SampleStream;

/// A mono or stereo sound from an Ogg or WAV file. A short one is decoded once, and a long one while it plays.
class AudioClip final : public Asset {
 public:
  /// Takes the contents of the file. Throws when they are no sound.
  explicit AudioClip(Bytes file);

  /// In seconds.
  float length() const { return static_cast<float>(static_cast<double>(samples_) / frequency_); }
  /// Of each channel.
  int64_t samples() const { return samples_; }
  int channels() const { return channels_; }
  int frequency() const { return frequency_; }

  /// Makes the clip ready to play; playing does so too. False, with a logged error, when the sound is damaged.
  bool LoadAudioData();

 private:
  friend class AudioChannel;

  bool streamed() const;
  std::unique_ptr<SampleStream> OpenStream() const;
  void Dispose() override;

  std::shared_ptr<const Bytes> file_;
  std::shared_ptr<const SampleBuffer> decoded_;
  int64_t samples_ = 0;
  int channels_ = 0;
  int frequency_ = 0;
};

}  // namespace kelt
