#pragma once

#include <memory>
#include <vector>

#include "platform/media/audio/sample_stream.h"

struct SwrContext;

namespace kelt {

class MediaTrack;

/// The sound of a video, as stereo at the output's rate.
class SoundTrack final : public SampleStream {
 public:
  explicit SoundTrack(std::unique_ptr<MediaTrack> track);
  ~SoundTrack() override;

  int channels() const override { return 2; }
  int frequency() const override;
  size_t Read(std::span<int16_t> samples) override;
  void Rewind() override;

 private:
  bool DecodeMore();

  std::unique_ptr<MediaTrack> track_;
  SwrContext* converter_;
  std::vector<int16_t> decoded_;
};

}  // namespace kelt
