#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/reflect/fwd.h"
#include "platform/reflect/ref.h"

namespace kelt {

class AudioClip;
class AudioSource;
class FollowAudioSource;
class SceneObject;

/// Plays music, voice-overs, UI sounds and sounds that follow an object, and keeps the clips in recent use. Both
/// switches start off. The player's settings belong to the scripts: nothing is stored here.
class SoundManager : public std::enable_shared_from_this<SoundManager> {
 public:
  using VoiceCallback = std::function<void(Ref<AudioClip> clip, bool success)>;

  static constexpr std::string_view bgMusicPath = "Sound/BgMusic/";
  static constexpr std::string_view skillSoundEffectPath = "Sound/SkillSound/";
  static constexpr std::string_view uiSoundEffectPath = "Sound/UISound/";

  static SoundManager& instance();
  static void SetInstance(std::shared_ptr<SoundManager> manager);

  /// Makes the three sources under the main camera, unless they are there.
  void Init();
  /// Releases the clips that have not been used for a minute.
  void Step();
  /// The next `instance` is a new manager; the audio objects stay.
  void ShutDown();

  float soundVolume() const { return _soundVolume; }
  float musicVolume() const { return _musicVolume; }
  bool isAudioOpen() const { return _isAudioOpen; }
  bool isMusicOpen() const { return _isMusicOpen; }
  void SetSoundVolume(float volume);
  void SetMusicVolume(float volume);
  void SetAudioOpen(bool open);
  /// Switching on plays the music asked for last.
  void SetMusicOpen(bool open);
  /// Mutes all but the UI sounds.
  void Puase(bool paused);

  /// Both return false, as scripts expect. Only the first remembers the name while music is off.
  bool PlayMusic(std::string name);
  bool PlayMusic(std::string name, std::string_view prefix);
  void StopMusic();
  const std::string& GetLastMusic() const { return _lastMusic; }

  /// UI sounds overlap.
  void PlayAudio(std::string_view name, std::string_view prefix = uiSoundEffectPath);

  /// A voice-over replaces the one before.
  void PlayVoice(std::string_view name, std::string_view prefix = uiSoundEffectPath);
  /// This form also runs, muted, while sound is off.
  void PlayVoice(std::string_view name, std::string_view prefix, VoiceCallback onComplete);
  void StopVoice();
  const Ref<AudioSource>& GetVoice() const { return _voiceSource; }

  /// Plays a sound that moves with `go`. The form with a prefix does not ask whether sound is on.
  void PlayAudioByQuorl(const Ref<SceneObject>& go, std::string_view name);
  void PlayAudioByQuorl(const Ref<SceneObject>& go, std::string_view name, std::string_view prefix);
  void RemoveFollowAudio(int index);
  void RemoveFollowAudio(const Ref<FollowAudioSource>& audio);

  /// Releases every cached clip.
  void ClearClip();

 private:
  friend void DescribeSoundManager(reflect::Registry& types);

  /// Holds one reference of its path.
  struct CachedClip {
    Ref<AudioClip> clip;
    /// Unscaled time.
    float lastUse = 0;
  };
  using ClipAction = std::function<void(SoundManager& self, const Ref<AudioClip>& clip)>;

  Ref<AudioClip> UseCached(const std::string& path);
  void Load(const std::string& path, ClipAction action);
  void LoadIntoCache(const std::string& path, ClipAction action);
  void WithClip(const std::string& path, ClipAction action);
  bool IsPlaying(const CachedClip& cached) const;

  void CoPlayVoice(const std::string& path, VoiceCallback onComplete);
  void OnMusicLoaded(int request, const std::string& path, const Ref<AudioClip>& clip);
  void ReleaseMusic();
  void AdoptFollowAudio(const Ref<FollowAudioSource>& audio);
  void PlayFollowing(const Ref<FollowAudioSource>& audio, const Ref<SceneObject>& go, const std::string& path);
  std::vector<Ref<FollowAudioSource>>& followAudios();

  std::unordered_map<std::string, CachedClip> _map;
  std::string _lastMusic;
  /// The uncached music whose reference we hold.
  Ref<AudioClip> heldMusic_;
  std::string heldMusicPath_;
  int musicRequest_ = 0;
  Ref<AudioSource> _musicSource;
  Ref<AudioSource> _voiceSource;
  Ref<AudioSource> _uiSource;
  std::vector<Ref<FollowAudioSource>> _followAudios;
  float _musicVolume = 0.5f;
  float _soundVolume = 0.5f;
  bool _isAudioOpen = false;
  bool _isMusicOpen = false;
};

}  // namespace kelt
