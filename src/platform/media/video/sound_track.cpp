/*
 * Turns the sound frames of a MediaTrack into interleaved 16-bit stereo at the output's rate, and
 * serves them in blocks of whatever size the caller asks for. Read has DecodeMore append whole
 * converted frames to decoded_ until there is enough, and leaves the surplus there for the next
 * call.
 */
#include "platform/media/video/sound_track.h"

extern "C" {
#include <libavutil/frame.h>
#include <libswresample/swresample.h>
}

#include <algorithm>

#include "platform/base/error.h"
#include "platform/media/audio/audio_output.h"
#include "platform/media/video/media_track.h"

namespace kelt {

SoundTrack::SoundTrack(std::unique_ptr<MediaTrack> track) : track_(std::move(track)), converter_(swr_alloc()) {
  if (!converter_) throw std::bad_alloc();
}

SoundTrack::~SoundTrack() { swr_free(&converter_); }

int SoundTrack::frequency() const { return AudioOutput::kRate; }

size_t SoundTrack::Read(std::span<int16_t> samples) {
  try {
    while (decoded_.size() < samples.size() && DecodeMore()) continue;
  } catch (const Error& error) {
    Fail("The sound of the video \"{}\" cannot be played: {}", track_->path(), error.what());
  }
  // With frames of 2048 samples, a request for 3000 decodes two and leaves 1096 behind. The count
  // falls short at the end of the track, and is 0 once nothing is left.
  const size_t count = std::min(samples.size(), decoded_.size());
  std::copy_n(decoded_.begin(), count, samples.begin());
  decoded_.erase(decoded_.begin(), decoded_.begin() + count);
  return count;
}

void SoundTrack::Rewind() {
  track_->Rewind();
  // Samples left over from before the rewind would otherwise be heard first.
  decoded_.clear();
}

bool SoundTrack::DecodeMore() {
  const AVFrame* frame = track_->NextFrame();
  if (!frame) return false;

  const std::unique_ptr<AVFrame, void (*)(AVFrame*)> stereo(av_frame_alloc(), [](AVFrame* f) { av_frame_free(&f); });
  if (!stereo) throw std::bad_alloc();
  av_channel_layout_default(&stereo->ch_layout, channels());
  stereo->sample_rate = frequency();
  stereo->format = AV_SAMPLE_FMT_S16;
  // The first call sets the converter up from the two frames, and the output's buffer is allocated
  // from the layout, rate and format given above.
  if (swr_convert_frame(converter_, stereo.get(), frame) < 0) Fail("its samples cannot be converted");

  const auto* samples = reinterpret_cast<const int16_t*>(stereo->data[0]);
  // nb_samples counts per channel, so 1024 of them are 2048 values in stereo.
  decoded_.insert(decoded_.end(), samples, samples + stereo->nb_samples * channels());
  return true;
}

}  // namespace kelt
