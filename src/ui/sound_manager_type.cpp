/*
 * Registers the follower component and the sound manager with a reflect::Registry under string
 * names. Each entry ties a name to a member or constant, and the compiler checks the member but
 * not the string. DescribeSoundManager is a friend of SoundManager, which is what lets it take the
 * address of private members such as CoPlayVoice and _lastMusic.
 */
#include "platform/media/audio/audio_clip.h"
#include "platform/media/audio/audio_source.h"
#include "platform/reflect/registry.h"
#include "platform/world/scene_object.h"
#include "ui/follow_audio_source.h"
#include "ui/sound_manager.h"

namespace kelt {

void DescribeSoundManager(reflect::Registry& types) {
  using Text = std::string_view;
  using Followed = const Ref<SceneObject>&;
  // A property given a getter alone, such as isPlaying, has no setter to write through; target and
  // mute name both.
  types.Class<FollowAudioSource, Component>("Vorn.Asset.FollowAudioSource")
      .Stored("isDestoryAfterStop", &FollowAudioSource::isDestoryAfterStop)
      .Property("target", &FollowAudioSource::target, &FollowAudioSource::SetTarget)
      .Property("mute", &FollowAudioSource::mute, &FollowAudioSource::SetMute)
      .Property("isPlaying", &FollowAudioSource::isPlaying)
      .Method("SetVolume", &FollowAudioSource::SetVolume)
      .Method("Play", &FollowAudioSource::Play);
  // PlayMusic, PlayVoice, PlayAudioByQuorl and RemoveFollowAudio have several forms, so Overload
  // picks each by its parameter types; a new form needs its own entry here. A member pointer does
  // not carry default arguments, so WithDefaults repeats the UI prefix, which must stay equal to
  // the default in the class. Reading "instance" creates the manager if there is none.
  types.Class<SoundManager>("Vorn.Asset.SoundManager")
      .Constructor<>()
      .Constant("bgMusicPath", SoundManager::bgMusicPath)
      .Constant("skillSoundEffectPath", SoundManager::skillSoundEffectPath)
      .Constant("uiSoundEffectPath", SoundManager::uiSoundEffectPath)
      .Property("instance", &SoundManager::instance, &SoundManager::SetInstance)
      .Property("soundVolume", &SoundManager::soundVolume, &SoundManager::SetSoundVolume)
      .Property("musicVolume", &SoundManager::musicVolume, &SoundManager::SetMusicVolume)
      .Property("isAudioOpen", &SoundManager::isAudioOpen, &SoundManager::SetAudioOpen)
      .Property("isMusicOpen", &SoundManager::isMusicOpen, &SoundManager::SetMusicOpen)
      .Method("PlayMusic", Overload<std::string>(&SoundManager::PlayMusic),
              Overload<std::string, Text>(&SoundManager::PlayMusic))
      .Method("PlayAudio", WithDefaults(&SoundManager::PlayAudio, SoundManager::uiSoundEffectPath))
      .Method("PlayVoice",
              WithDefaults(Overload<Text, Text>(&SoundManager::PlayVoice), SoundManager::uiSoundEffectPath),
              Overload<Text, Text, SoundManager::VoiceCallback>(&SoundManager::PlayVoice))
      .Method("PlayAudioByQuorl", Overload<Followed, Text>(&SoundManager::PlayAudioByQuorl),
              Overload<Followed, Text, Text>(&SoundManager::PlayAudioByQuorl))
      .Method("RemoveFollowAudio", Overload<int>(&SoundManager::RemoveFollowAudio),
              Overload<const Ref<FollowAudioSource>&>(&SoundManager::RemoveFollowAudio))
      .Method("Init", &SoundManager::Init)
      .Method("Step", &SoundManager::Step)
      .Method("ShutDown", &SoundManager::ShutDown)
      .Method("Puase", &SoundManager::Puase)
      .Method("StopMusic", &SoundManager::StopMusic)
      .Method("GetLastMusic", &SoundManager::GetLastMusic)
      .Method("StopVoice", &SoundManager::StopVoice)
      .Method("GetVoice", &SoundManager::GetVoice)
      .Method("ClearClip", &SoundManager::ClearClip)
      .Internal()
      .Method("CoPlayVoice", &SoundManager::CoPlayVoice)
      .Field("_lastMusic", &SoundManager::_lastMusic)
      .Field("_musicSource", &SoundManager::_musicSource)
      .Field("_voiceSource", &SoundManager::_voiceSource)
      .Field("_uiSource", &SoundManager::_uiSource)
      .Field("_followAudios", &SoundManager::_followAudios);
}

}  // namespace kelt
