/*
 * Turns sound names into paths, loads the clips through Resourcer, and plays them on three sources
 * under the main camera or on follower objects. Voices, UI sounds and followers share the clips in
 * _map, while music that is not cached there is held in heldMusic_. A successful load brings one
 * reference of its path, which goes back through Resourcer::Recycle unless the clip was unloaded
 * wholesale first. Init has to find the camera before music, voices or UI sounds can play, and
 * Step has to be called repeatedly for idle clips to be released.
 */
#include "ui/sound_manager.h"

#include <algorithm>

#include "app/logger.h"
#include "assets/asset_mgr.h"
#include "assets/resourcer.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/base/time.h"
#include "platform/media/audio/audio_clip.h"
#include "platform/media/audio/audio_source.h"
#include "platform/world/scene_object.h"
#include "ui/follow_audio_source.h"

namespace kelt {
namespace {

constexpr float kIdleSeconds = 60;
// Follow sounds beyond these destroy themselves after playing.
constexpr size_t _MaxFollowAudioCount = 5;

// Shared ownership is what makes weak_from_this() work in Load: a manager that no shared_ptr owns
// would have its finished loads recycled instead of played.
std::shared_ptr<SoundManager> _instance;

std::string PathOf(std::string_view prefix, std::string_view name) { return std::string(prefix).append(name); }

Ref<AudioSource> MakeSource(SceneObject& parent, int index, float volume, bool heard) {
  const Ref<SceneObject> object = SceneObject::Create(fmt::format("Audio_{}", index));
  object->transform().SetParent(&parent.transform(), false);
  const Ref<AudioSource> source = object->AddComponent<AudioSource>();
  source->playOnCreate = false;
  source->rolloffMode = AudioRolloffMode::Linear;
  source->SetVolume(volume);
  source->SetMute(!heard);
  return source;
}

void Mute(const Ref<AudioSource>& source, bool mute) {
  if (source) source->SetMute(mute);
}

void Start(const Ref<AudioSource>& source, const Ref<AudioClip>& clip, bool loop) {
  if (!source) return;
  source->SetClip(clip);
  source->SetLoop(loop);
  source->Play();
}

// Dropping the clip also makes Plays() false for it, so a cached clip can age out in Step.
void Stop(const Ref<AudioSource>& source) {
  if (!source) return;
  source->SetClip(nullptr);
  source->Stop();
}

bool Plays(const Ref<AudioSource>& source, const Ref<AudioClip>& clip) {
  return source && source->clip() == clip && source->isPlaying();
}

}  // namespace

SoundManager& SoundManager::instance() {
  if (!_instance) _instance = std::make_shared<SoundManager>();
  return *_instance;
}

// Passing null is the same as ShutDown: the next instance() call makes a new manager.
void SoundManager::SetInstance(std::shared_ptr<SoundManager> manager) { _instance = std::move(manager); }

// This may release the last owner and destroy the manager during the call, so no member may be
// touched after the assignment.
void SoundManager::ShutDown() { _instance = nullptr; }

void SoundManager::Init() {
  // After a failed try the source is still empty, so a later call looks for the camera again.
  if (_musicSource) return;
  const Ref<SceneObject> camera = SceneObject::FindWithTag("MainCamera");
  if (!camera) {
    Log::Warning("SoundManager.Init() there is no object tagged \"MainCamera\", and so no sound");
    return;
  }
  _musicSource = MakeSource(*camera, 0, _musicVolume, _isMusicOpen);
  _voiceSource = MakeSource(*camera, 1, _soundVolume, _isAudioOpen);
  _uiSource = MakeSource(*camera, 2, _soundVolume, _isAudioOpen);
}

// The clip cache.

Ref<AudioClip> SoundManager::UseCached(const std::string& path) {
  const auto found = _map.find(path);
  if (found == _map.end()) return nullptr;
  if (!found->second.clip) {
    // Its assets were unloaded wholesale, and the reference went with them.
    _map.erase(found);
    return nullptr;
  }
  // Each hit restarts the idle time that Step measures, and the playing time that IsPlaying
  // assumes for one-shots.
  found->second.lastUse = Time::unscaledTime();
  return found->second.clip;
}

// The callback holds only a weak pointer, so a pending load does not keep the manager alive. If
// the manager has gone, the reference that arrives is handed straight back.
void SoundManager::Load(const std::string& path, ClipAction action) {
  Resourcer::GetAudioClip(path, [manager = weak_from_this(), path, action = std::move(action)](Ref<AudioClip> clip) {
    if (const auto self = manager.lock()) {
      action(*self, clip);
    } else if (clip) {
      Resourcer::Recycle(path);
    }
  });
}

// Two requests for one path can both be loading. The first to arrive fills the entry and the
// second returns its extra reference, so an entry stands for exactly one.
void SoundManager::LoadIntoCache(const std::string& path, ClipAction action) {
  Load(path, [path, action = std::move(action)](SoundManager& self, const Ref<AudioClip>& clip) {
    if (clip && self.UseCached(path)) {
      // Another load of the path came first, and the cache holds that one's reference.
      Resourcer::Recycle(path);
    } else if (clip) {
      self._map[path] = {clip, Time::unscaledTime()};
    }
    // Also runs with an empty clip, which is how callers learn that the load failed.
    action(self, clip);
  });
}

// On a hit the action runs before this returns, otherwise when the load answers. Callers must set
// up their state beforehand.
void SoundManager::WithClip(const std::string& path, ClipAction action) {
  if (const Ref<AudioClip> clip = UseCached(path)) {
    action(*this, clip);
  } else {
    LoadIntoCache(path, std::move(action));
  }
}

bool SoundManager::IsPlaying(const CachedClip& cached) const {
  if (!cached.clip) return false;
  // A one-shot leaves no trace on its source, so it goes by the clip's length.
  if (Time::unscaledTime() - cached.lastUse < cached.clip->length()) return true;
  if (Plays(_musicSource, cached.clip) || Plays(_voiceSource, cached.clip)) return true;
  return std::ranges::any_of(
      _followAudios, [&](const Ref<FollowAudioSource>& audio) { return audio && Plays(audio->_audio, cached.clip); });
}

// A clip last used at 100 s stays through 160 s and is released at the first later step, unless it
// still plays. If it is 90 s long, IsPlaying keeps it until 190 s even as a one-shot.
void SoundManager::Step() {
  if (AssetMgr::useLocalAsset) return;
  const float now = Time::unscaledTime();
  std::erase_if(_map, [&](const auto& entry) {
    const auto& [path, cached] = entry;
    if (now - cached.lastUse <= kIdleSeconds || IsPlaying(cached)) return false;
    // An entry whose clip has become empty no longer has a reference to give back, so it is just
    // erased.
    if (cached.clip) Resourcer::Recycle(path);
    return true;
  });
}

void SoundManager::ClearClip() {
  // The map is already empty when the first Recycle runs, so the loop does not depend on what
  // happens to _map meanwhile.
  for (const auto& [path, cached] : std::exchange(_map, {})) {
    if (cached.clip) Resourcer::Recycle(path);
  }
}

// Switches and volumes.

void SoundManager::SetSoundVolume(float volume) {
  if (volume == _soundVolume) return;
  _soundVolume = volume;
  // Before Init the sources are empty; it creates them with the stored volume.
  for (const Ref<AudioSource>& source : {_voiceSource, _uiSource}) {
    if (source) source->SetVolume(volume);
  }
  for (const Ref<FollowAudioSource>& audio : followAudios()) audio->SetVolume(volume);
}

void SoundManager::SetMusicVolume(float volume) {
  if (volume == _musicVolume) return;
  _musicVolume = volume;
  if (_musicSource) _musicSource->SetVolume(volume);
}

void SoundManager::SetAudioOpen(bool open) {
  Mute(_voiceSource, !open);
  Mute(_uiSource, !open);
  _isAudioOpen = open;
}

void SoundManager::SetMusicOpen(bool open) {
  if (open == _isMusicOpen) return;
  // Must be set before PlayMusic, which refuses to play while the switch is off.
  _isMusicOpen = open;
  Mute(_musicSource, !open);
  if (open) {
    PlayMusic(_lastMusic);
  } else {
    StopMusic();
  }
}

// Unpausing works the mute out again from the switches, so a voice stays muted if sound is off.
void SoundManager::Puase(bool paused) {
  Mute(_voiceSource, paused || !_isAudioOpen);
  Mute(_musicSource, paused || !_isMusicOpen);
  for (const Ref<FollowAudioSource>& audio : followAudios()) audio->SetMute(paused);
}

// Music.

bool SoundManager::PlayMusic(std::string name) {
  if (_isMusicOpen) return PlayMusic(std::move(name), bgMusicPath);
  _lastMusic = std::move(name);
  return false;
}

bool SoundManager::PlayMusic(std::string name, std::string_view prefix) {
  if (!_isMusicOpen || name.empty()) return false;
  const std::string path = PathOf(prefix, name);
  // The name is moved only after the path has been built from it.
  _lastMusic = std::move(name);
  if (!_musicSource) return false;

  // Makes every earlier load stale. If A is request 1 and B is request 2, A arriving late fails
  // the comparison in OnMusicLoaded and is recycled.
  const int request = ++musicRequest_;
  if (const Ref<AudioClip> cached = UseCached(path)) {
    // The source switches to the cached clip before the held one is released, so it never plays a
    // clip whose reference was just returned.
    Start(_musicSource, cached, true);
    ReleaseMusic();
    return false;
  }
  // The same music again keeps its clip until the new reference has arrived.
  if (path != heldMusicPath_) ReleaseMusic();
  // Loaded outside the cache, so neither Step nor ClearClip releases this reference; ReleaseMusic
  // does.
  Load(path, [request, path](SoundManager& self, const Ref<AudioClip>& clip) {
    if (clip) self.OnMusicLoaded(request, path, clip);
  });
  return false;
}

void SoundManager::OnMusicLoaded(int request, const std::string& path, const Ref<AudioClip>& clip) {
  if (request != musicRequest_ || !clip->LoadAudioData()) {
    Resourcer::Recycle(path);
    return;
  }
  // Has to come before the new path is stored, because it recycles whatever heldMusicPath_ names.
  ReleaseMusic();
  heldMusicPath_ = path;
  heldMusic_ = clip;
  Start(_musicSource, clip, true);
}

void SoundManager::ReleaseMusic() {
  // A clip that was unloaded wholesale took our reference with it.
  if (std::exchange(heldMusic_, nullptr)) Resourcer::Recycle(heldMusicPath_);
}

void SoundManager::StopMusic() {
  // Keeps a load still under way from starting the music after the stop. The held clip stays until
  // the next PlayMusic replaces it.
  ++musicRequest_;
  Stop(_musicSource);
}

// UI sounds and voice-overs.

void SoundManager::PlayAudio(std::string_view name, std::string_view prefix) {
  const std::string path = PathOf(prefix, name);
  if (!_isAudioOpen || path.empty() || !_uiSource) return;
  WithClip(path, [](SoundManager& self, const Ref<AudioClip>& clip) {
    // The source is checked again because it may have gone while the clip was loading.
    if (clip && self._uiSource) self._uiSource->PlayOneShot(clip);
  });
}

void SoundManager::PlayVoice(std::string_view name, std::string_view prefix) {
  if (_isAudioOpen) PlayVoice(name, prefix, nullptr);
}

void SoundManager::PlayVoice(std::string_view name, std::string_view prefix, VoiceCallback onComplete) {
  const std::string path = PathOf(prefix, name);
  if (path.empty() || !_voiceSource) return;
  if (const Ref<AudioClip> clip = UseCached(path)) {
    Start(_voiceSource, clip, false);
    // For a cached clip the callback runs before PlayVoice returns.
    if (onComplete) onComplete(clip, true);
  } else {
    CoPlayVoice(path, std::move(onComplete));
  }
}

void SoundManager::CoPlayVoice(const std::string& path, VoiceCallback onComplete) {
  Logger::Log("SoundManager.CoPlayVoice() name:{}", path);
  LoadIntoCache(path, [onComplete = std::move(onComplete)](SoundManager& self, const Ref<AudioClip>& clip) {
    if (clip && self._voiceSource) {
      self._voiceSource->SetVolume(self._soundVolume);
      Start(self._voiceSource, clip, false);
    }
    // Success reports that the clip was loaded, whether or not a voice source was left to play it.
    if (onComplete) onComplete(clip, static_cast<bool>(clip));
  });
}

void SoundManager::StopVoice() { Stop(_voiceSource); }

// Sounds that follow an object.

std::vector<Ref<FollowAudioSource>>& SoundManager::followAudios() {
  std::erase(_followAudios, nullptr);
  return _followAudios;
}

void SoundManager::PlayAudioByQuorl(const Ref<SceneObject>& go, std::string_view name) {
  if (_isAudioOpen) PlayAudioByQuorl(go, name, skillSoundEffectPath);
}

void SoundManager::PlayAudioByQuorl(const Ref<SceneObject>& go, std::string_view name, std::string_view prefix) {
  // Lower case gives different spellings of a name one cache key: "Fire" and "fire" both become
  // "sound/skillsound/fire" under the default prefix.
  const std::string path = text::ToLower(PathOf(prefix, name));
  if (!go || path.empty()) return;
  for (Ref<FollowAudioSource> audio : followAudios()) {
    // Followers marked to destroy themselves are passed over, since they would vanish after their
    // current sound.
    if (!audio->busy() && !audio->isDestoryAfterStop) return PlayFollowing(audio, go, path);
  }
  Resourcer::GetAsync("Mirvs/Others", "FollowAudio", [manager = weak_from_this(), go, path](Ref<SceneObject> object) {
    const auto self = manager.lock();
    const Ref<FollowAudioSource> audio = self && object ? object->GetComponent<FollowAudioSource>() : nullptr;
    if (audio) {
      self->AdoptFollowAudio(audio);
      self->PlayFollowing(audio, go, path);
    } else if (object) {
      Resourcer::Recycle(object, false);
    }
  });
}

void SoundManager::AdoptFollowAudio(const Ref<FollowAudioSource>& audio) {
  audio->owner().KeepAcrossScenes();
  // The size is taken before the new one is added: with 4 present the fifth is kept for reuse,
  // with 5 present the sixth destroys itself.
  audio->isDestoryAfterStop = followAudios().size() >= _MaxFollowAudioCount;
  _followAudios.push_back(audio);
}

void SoundManager::PlayFollowing(const Ref<FollowAudioSource>& audio, const Ref<SceneObject>& go,
                                 const std::string& path) {
  // Set before WithClip, because a cached clip runs the action at once and clears the flag; set
  // afterwards, it would stay true.
  audio->awaitsClip_ = true;
  WithClip(path, [audio, go](SoundManager&, const Ref<AudioClip>& clip) {
    if (!audio) return;
    audio->awaitsClip_ = false;
    // The followed object may have gone during the load. The flag is cleared by then, so the
    // follower does not keep waiting.
    if (go) audio->Play(&go->transform(), clip);
  });
}

void SoundManager::RemoveFollowAudio(int index) {
  // Counts positions in the list as it stands, without dropping empty entries first. An index out
  // of range is ignored.
  if (index >= 0 && index < std::ssize(_followAudios)) _followAudios.erase(_followAudios.begin() + index);
}

void SoundManager::RemoveFollowAudio(const Ref<FollowAudioSource>& audio) { std::erase(_followAudios, audio); }

}  // namespace kelt
