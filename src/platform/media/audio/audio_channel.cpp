/*
 * Plays one sound through an OpenAL source, from a single decoded buffer or from a stream cut into
 * blocks. A buffer is attached once, and OpenAL does the rest. A stream is read, queued and
 * released by Refill, which Play calls to start it and which must keep being called for the stream
 * to go on and to count as finished.
 */
#include "platform/media/audio/audio_channel.h"

#include <AL/al.h>
#include <AL/alext.h>

#include "platform/media/audio/audio_clip.h"
#include "platform/media/audio/audio_output.h"
#include "platform/media/audio/sample_buffer.h"
#include "platform/media/audio/sample_stream.h"

namespace kelt {
namespace {

// A stream keeps a second queued, which outlasts a slow frame.
constexpr int kBlocksPerSecond = 8;
// OpenAL limits a source's gain to 1 by default, so the constructor raises that limit to match the
// clamp in SetGain.
constexpr float kMaxGain = 2;

}  // namespace

AudioChannel::AudioChannel() {
  AudioOutput::Open();
  alGenSources(1, &source_);
  alSourcei(source_, AL_SOURCE_RELATIVE, AL_TRUE);
  alSourcei(source_, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
  alSourcef(source_, AL_MAX_GAIN, kMaxGain);
}

AudioChannel::AudioChannel(std::shared_ptr<const SampleBuffer> buffer) : AudioChannel() {
  alSourcei(source_, AL_BUFFER, static_cast<ALint>(buffer->handle()));
  queued_.push_back(std::move(buffer));
}

AudioChannel::AudioChannel(std::unique_ptr<SampleStream> stream) : AudioChannel() { stream_ = std::move(stream); }

// The source goes first: OpenAL refuses to delete a buffer that a source still uses, and queued_
// lets go of its buffers after this body.
AudioChannel::~AudioChannel() { alDeleteSources(1, &source_); }

std::unique_ptr<AudioChannel> AudioChannel::Of(AudioClip& clip) {
  if (!clip.LoadAudioData()) return nullptr;
  if (clip.streamed()) return std::make_unique<AudioChannel>(clip.OpenStream());
  return std::make_unique<AudioChannel>(clip.decoded_);
}

void AudioChannel::Play() {
  // The flag is cleared before Refill, which does nothing while it is set.
  if (!std::exchange(paused_, false)) return;
  if (stream_) return Refill();
  if (!finished()) alSourcePlay(source_);
}

void AudioChannel::Pause() {
  paused_ = true;
  alSourcePause(source_);
}

bool AudioChannel::finished() const {
  if (source_ == 0) return true;
  return stream_ ? drained_ && queued_.empty() : state() == AL_STOPPED;
}

void AudioChannel::SetLoop(bool loop) {
  loop_ = loop;
  // A looping source would not report its blocks as played, so a stream is looped by the rewind in
  // QueueBlock.
  if (!stream_) alSourcei(source_, AL_LOOPING, loop);
}

void AudioChannel::SetGain(float gain) { alSourcef(source_, AL_GAIN, gain > 0 ? std::min(gain, kMaxGain) : 0); }

// The mixer's listener looks down -z.
void AudioChannel::SetDirection(Vector3 direction) {
  alSource3f(source_, AL_POSITION, direction.x, direction.y, -direction.z);
}

void AudioChannel::Refill() {
  if (!stream_ || source_ == 0 || paused_) return;
  // Read first: a source that has stopped has played everything, and nothing queued then is heard twice.
  const bool running = state() == AL_PLAYING;
  ALint played = 0;
  alGetSourcei(source_, AL_BUFFERS_PROCESSED, &played);
  for (ALuint handle; played > 0; --played) {
    alSourceUnqueueBuffers(source_, 1, &handle);
    queued_.pop_front();
  }
  while (!drained_ && queued_.size() < kBlocksPerSecond) {
    // A block that fails ends the stream, but those already queued still play out.
    if (!Guarded([this] { QueueBlock(); })) drained_ = true;
  }
  if (!running && !queued_.empty()) alSourcePlay(source_);
}

int AudioChannel::state() const {
  ALint state = AL_STOPPED;
  alGetSourcei(source_, AL_SOURCE_STATE, &state);
  return state;
}

void AudioChannel::QueueBlock() {
  // The extra frame makes up for the rounded division: 44100 / 8 gives 5512, and eight blocks of
  // 5513 cover the second. In stereo that is 11026 samples.
  std::vector<int16_t> block((stream_->frequency() / kBlocksPerSecond + 1) * stream_->channels());
  size_t count = stream_->Read(block);
  if (count == 0 && loop_) {
    stream_->Rewind();
    count = stream_->Read(block);
  }
  if (count == 0) {
    drained_ = true;
    return;
  }
  block.resize(count);
  queued_.push_back(std::make_shared<SampleBuffer>(block, stream_->channels(), stream_->frequency()));
  const ALuint handle = queued_.back()->handle();
  alSourceQueueBuffers(source_, 1, &handle);
}

}  // namespace kelt
