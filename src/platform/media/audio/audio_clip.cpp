/*
 * Holds a sound file's bytes and readies them for playing. The constructor opens the file once to
 * take its measurements, so a bad one fails there. LoadAudioData then decodes a short clip whole,
 * while a long one keeps its bytes for a decoder per stream.
 */
#include "platform/media/audio/audio_clip.h"

#include "platform/base/error.h"
#include "platform/base/log.h"
#include "platform/media/audio/sample_buffer.h"
#include "platform/media/audio/sound_file.h"

namespace kelt {
namespace {

// Decoding a longer clip whole would stall a frame, and music would take tens of megabytes.
constexpr float kLongestDecodedSeconds = 10;

}  // namespace

AudioClip::AudioClip(Bytes file) : file_(std::make_shared<const Bytes>(std::move(file))) {
  const SoundFile sound(file_);
  samples_ = sound.length();
  channels_ = sound.channels();
  frequency_ = sound.frequency();
}

bool AudioClip::LoadAudioData() {
  if (decoded_) return true;
  if (!file_) return false;
  if (streamed()) return true;
  try {
    // The bytes are given up either way: success no longer needs them, and after a failure the
    // next call returns false without logging again.
    SoundFile sound(std::move(file_));
    std::vector<int16_t> samples(samples_ * channels_);
    // Read throws rather than return 0 before the announced length, so the loop ends.
    for (std::span rest(samples); !rest.empty();) rest = rest.subspan(sound.Read(rest));
    decoded_ = std::make_shared<SampleBuffer>(samples, channels_, frequency_);
  } catch (const Error& error) {
    Log::Error("The clip \"{}\" cannot be played: {}", name(), error.what());
  }
  return decoded_ != nullptr;
}

bool AudioClip::streamed() const { return length() > kLongestDecodedSeconds; }

std::unique_ptr<SampleStream> AudioClip::OpenStream() const { return std::make_unique<SoundFile>(file_); }

void AudioClip::Dispose() {
  file_ = nullptr;
  decoded_ = nullptr;
}

}  // namespace kelt
