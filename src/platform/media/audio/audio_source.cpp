/*
 * Turns a component's clip and one-shots into channels and keeps them in step with its settings.
 * Play and PlayOneShot go through Begin, which adds to the list of sounds; Mix sets gain,
 * direction and looping for all of them. Follow feeds streams, drops finished sounds and mixes
 * again, which also picks up changes to the public fields.
 */
#include "platform/media/audio/audio_source.h"

#include <algorithm>

#include "platform/media/audio/audio_channel.h"
#include "platform/media/audio/audio_clip.h"
#include "platform/media/audio/audio_listener.h"
#include "platform/world/scene_object.h"

namespace kelt {

AudioSource::AudioSource() = default;
AudioSource::~AudioSource() = default;

void AudioSource::SetClip(Ref<AudioClip> clip) {
  if (clip != clip_) StopClip();
  clip_ = std::move(clip);
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  Mix();
}

void AudioSource::SetVolume(float volume) {
  volume_ = volume > 0 ? Clamp01(volume) : 0;
  Mix();
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  Mix();
}

void AudioSource::Play() {
  StopClip();
  Begin(clip_, 1, false);
}

void AudioSource::PlayOneShot(const Ref<AudioClip>& clip, float volumeScale) { Begin(clip, volumeScale, true); }

void AudioSource::Stop() { sounds_.clear(); }

void AudioSource::Pause() {
  for (Sound& sound : sounds_) sound.channel->Pause();
}

void AudioSource::UnPause() {
  for (Sound& sound : sounds_) sound.channel->Play();
}

bool AudioSource::isPlaying() const {
  return std::ranges::any_of(sounds_,
                             [](const Sound& sound) { return !sound.channel->paused() && !sound.channel->finished(); });
}

void AudioSource::Follow() {
  for (Sound& sound : sounds_) sound.channel->Refill();
  // Comes after Refill, since a stream counts as finished only once Refill has released its last
  // block.
  std::erase_if(sounds_, [](const Sound& sound) { return sound.channel->finished(); });
  Mix();
}

void AudioSource::OnEnable() {
  if (playOnCreate) Play();
}

void AudioSource::Begin(const Ref<AudioClip>& clip, float volumeScale, bool oneShot) {
  if (!clip || !isActiveAndEnabled()) return;
  std::unique_ptr<AudioChannel> channel = AudioChannel::Of(*clip);
  if (!channel) return;
  sounds_.push_back({std::move(channel), clip, volumeScale, oneShot});
  // Comes before the channel starts, so that the first samples already have the right gain,
  // direction and looping.
  Mix();
  sounds_.back().channel->Play();
}

void AudioSource::StopClip() {
  std::erase_if(sounds_, [](const Sound& sound) { return !sound.oneShot; });
}

void AudioSource::Mix() {
  if (sounds_.empty()) return;
  float gain = mute_ ? 0 : volume_;
  Vector3 direction;
  if (const Ref<AudioListener> listener = AudioListener::current(); listener && spatialBlend > 0) {
    const Vector3 offset = transform().position() - listener->transform().position();
    // At full blend the roll-off applies whole; at half blend a roll-off of 0.25 becomes 0.625.
    gain *= Lerp(1.0f, Rolloff(offset.magnitude()), spatialBlend);
    direction =
        Lerp(Vector3::Forward(), listener->transform().InverseTransformDirection(offset).normalized(), spatialBlend);
  }
  for (Sound& sound : sounds_) {
    sound.channel->SetGain(gain * sound.volumeScale);
    sound.channel->SetDirection(direction);
    sound.channel->SetLoop(loop_ && !sound.oneShot);
  }
}

float AudioSource::Rolloff(float distance) const {
  if (distance <= minDistance) return 1;
  // Falls evenly from 1 to 0: between distances 10 and 110, 35 gives 0.75.
  if (rolloffMode == AudioRolloffMode::Linear) return InverseLerp(maxDistance, minDistance, distance);
  // With the defaults 1 and 500, a distance of 4 gives 0.25; past 500 it stays at 0.002 and does
  // not reach silence.
  return Clamp01(minDistance / std::min(distance, maxDistance));
}

}  // namespace kelt
