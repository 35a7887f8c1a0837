/*
 * Plays one clip at the place of a moving target. Play and Start can come in either order:
 * BeginPlaying does nothing until both clip and audio source are there, so whichever comes second
 * starts the sound.
 */
#include "ui/follow_audio_source.h"

#include "platform/media/audio/audio_clip.h"
#include "platform/media/audio/audio_source.h"
#include "platform/world/scene_object.h"
#include "ui/sound_manager.h"

namespace kelt {

bool FollowAudioSource::isPlaying() const { return _audio && _audio->isPlaying(); }

bool FollowAudioSource::mute() const { return _audio && _audio->mute(); }

// Has no effect before Start, which is where the audio source is found or added.
void FollowAudioSource::SetMute(bool mute) {
  if (_audio) _audio->SetMute(mute);
}

void FollowAudioSource::SetVolume(float volume) {
  if (_audio) _audio->SetVolume(volume);
}

void FollowAudioSource::Play(const Ref<Transform>& target, const Ref<AudioClip>& clip) {
  if (!target || !clip) return;
  _target = target;
  _clip = clip;
  transform().SetPosition(target->position());
  BeginPlaying();
}

void FollowAudioSource::Start() {
  _audio = GetComponent<AudioSource>();
  // Only a source added here takes the manager's sound volume; one already on the object keeps its
  // own.
  if (!_audio) {
    _audio = owner().AddComponent<AudioSource>();
    _audio->SetVolume(SoundManager::instance().soundVolume());
  }
  BeginPlaying();
}

void FollowAudioSource::Update() {
  if (_target) transform().SetPosition(_target->position());
  if (!isDestoryAfterStop || busy()) return;
  // The manager drops its entry before the object goes, and the cleared flag keeps a further
  // Update from doing this twice.
  SoundManager::instance().RemoveFollowAudio(this);
  isDestoryAfterStop = false;
  Destroy(&owner());
}

void FollowAudioSource::BeginPlaying() {
  if (!_clip || !_audio) return;
  _audio->SetClip(_clip);
  _audio->SetLoop(false);
  _audio->Play();
}

}  // namespace kelt
