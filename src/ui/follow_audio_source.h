#pragma once

#include "platform/world/component.h"

namespace kelt {

class AudioClip;
class AudioSource;

/// One of the sound manager's pooled objects: it plays a clip where its target is.
class FollowAudioSource final : public Component {
 public:
  /// Set for those beyond the pool's size.
  bool isDestoryAfterStop = false;

  const Ref<Transform>& target() const { return _target; }
  void SetTarget(Ref<Transform> target) { _target = std::move(target); }
  bool isPlaying() const;
  bool mute() const;
  void SetMute(bool mute);
  void SetVolume(float volume);

  /// Does nothing without both.
  void Play(const Ref<Transform>& target, const Ref<AudioClip>& clip);

 private:
  friend class SoundManager;

  void Start() override;
  void Update() override;

  void BeginPlaying();
  /// Waiting for its clip, about to play it, or playing it.
  bool busy() const { return awaitsClip_ || (_clip && !_audio) || isPlaying(); }

  Ref<Transform> _target;
  Ref<AudioSource> _audio;
  Ref<AudioClip> _clip;
  bool awaitsClip_ = false;
};

}  // namespace kelt
