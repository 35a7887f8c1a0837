#pragma once

#include <memory>
#include <vector>

#include "platform/world/component.h"

namespace kelt {

class AudioChannel;
class AudioClip;

/// How a sound fades between a source's `minDistance` and `maxDistance`.
enum class AudioRolloffMode { Logarithmic, Linear };

/// Plays one clip at a time, and any number of one-shots over it. Disabling the source stops them all.
class AudioSource final : public Component {
 public:
  AudioSource();
  ~AudioSource() override;

  const Ref<AudioClip>& clip() const { return clip_; }
  /// Stops the clip that is playing, if that is another.
  void SetClip(Ref<AudioClip> clip);
  bool loop() const { return loop_; }
  void SetLoop(bool loop);
  /// From 0 to 1.
  float volume() const { return volume_; }
  void SetVolume(float volume);
  /// A muted source plays on, unheard.
  bool mute() const { return mute_; }
  void SetMute(bool mute);

  /// Whether the clip starts whenever the source is enabled.
  bool playOnCreate = true;
  /// 0 is heard alike everywhere; 1 comes from the object's place and fades with its distance from the listener.
  float spatialBlend = 0;
  AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
  float minDistance = 1;
  float maxDistance = 500;

  /// Starts the clip from its beginning. Does nothing without a clip, or while the source is not running.
  void Play();
  void PlayOneShot(const Ref<AudioClip>& clip, float volumeScale = 1);
  /// These three also cover the one-shots.
  void Stop();
  void Pause();
  void UnPause();
  bool isPlaying() const;

  /// Keeps what plays in step with the object's place. `InstallMedia` has the frame loop call this.
  void Follow();

 private:
  struct Sound {
    std::unique_ptr<AudioChannel> channel;
    /// Held so that the clip counts as used.
    Ref<AudioClip> clip;
    float volumeScale = 1;
    bool oneShot = false;
  };

  void OnEnable() override;
  void OnDisable() override { Stop(); }
  void Begin(const Ref<AudioClip>& clip, float volumeScale, bool oneShot);
  void StopClip();
  void Mix();
  float Rolloff(float distance) const;

  Ref<AudioClip> clip_;
  std::vector<Sound> sounds_;
  float volume_ = 1;
  bool loop_ = false;
  bool mute_ = false;
};

}  // namespace kelt
