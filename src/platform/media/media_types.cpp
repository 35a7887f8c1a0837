/*
 * Makes the audio and video classes known to the reflection registry and ties sound into the asset
 * pipeline and the frame loop. DescribeMedia states names and members; InstallMedia has lasting
 * effects. It adds a sound format whose importer decodes a file once as a test and whose loader
 * turns the bytes into an AudioClip. It then has the sources follow and the output mix in the
 * Layout phase of the frame.
 */
#include "platform/media/media_types.h"

#include "platform/base/application.h"
#include "platform/base/time.h"
#include "platform/gfx/textures/texture_2d.h"
#include "platform/media/audio/audio_clip.h"
#include "platform/media/audio/audio_listener.h"
#include "platform/media/audio/audio_output.h"
#include "platform/media/audio/audio_source.h"
#include "platform/media/audio/sound_file.h"
#include "platform/media/video/video_player.h"
#include "platform/reflect/registry.h"
#include "platform/world/content/asset_format.h"
#include "platform/world/frame_loop.h"
#include "platform/world/running_components.h"

namespace kelt {
namespace {

// ImportSound emits under this name and InstallMedia registers the format under it, so both must
// go on sharing the constant.
constexpr std::string_view kSoundFormat = "sound";

void DescribeAudio(reflect::Registry& types) {
  types.Enum<AudioRolloffMode>("AudioRolloffMode",
                               {{"Logarithmic", AudioRolloffMode::Logarithmic}, {"Linear", AudioRolloffMode::Linear}});

  types.Class<AudioClip, Asset>("AudioClip")
      .Property("length", &AudioClip::length)
      .Property("samples", &AudioClip::samples)
      .Property("channels", &AudioClip::channels)
      .Property("frequency", &AudioClip::frequency)
      .Method("LoadAudioData", &AudioClip::LoadAudioData);

  types.Class<AudioSource, Component>("AudioSource")
      .Stored("clip", &AudioSource::clip, &AudioSource::SetClip)
      .Stored("loop", &AudioSource::loop, &AudioSource::SetLoop)
      .Stored("volume", &AudioSource::volume, &AudioSource::SetVolume)
      .Stored("mute", &AudioSource::mute, &AudioSource::SetMute)
      .Stored("playOnCreate", &AudioSource::playOnCreate)
      .Stored("spatialBlend", &AudioSource::spatialBlend)
      .Stored("rolloffMode", &AudioSource::rolloffMode)
      .Stored("minDistance", &AudioSource::minDistance)
      .Stored("maxDistance", &AudioSource::maxDistance)
      .Property("isPlaying", &AudioSource::isPlaying)
      .Method("Play", &AudioSource::Play)
      .Method("PlayOneShot", WithDefaults(&AudioSource::PlayOneShot, 1.0f))
      .Method("Stop", &AudioSource::Stop)
      .Method("Pause", &AudioSource::Pause)
      .Method("UnPause", &AudioSource::UnPause);

  types.Class<AudioListener, Component>("AudioListener")
      .Property("volume", &AudioListener::volume, &AudioListener::SetVolume);
}

void DescribeVideo(reflect::Registry& types) {
  // The address goes through SetUrl, which stops the player when it changes. The flags and the
  // volume are bound as plain fields, which the player reads when it needs them: the volume in
  // each running frame, isLooping at the end.
  types.Class<VideoPlayer, Component>("VideoPlayer")
      .Stored("url", &VideoPlayer::url, &VideoPlayer::SetUrl)
      .Stored("playOnCreate", &VideoPlayer::playOnCreate)
      .Stored("isLooping", &VideoPlayer::isLooping)
      .Stored("volume", &VideoPlayer::volume)
      .Property("isPrepared", &VideoPlayer::isPrepared)
      .Property("isPlaying", &VideoPlayer::isPlaying)
      .Property("failed", &VideoPlayer::failed)
      .Property("texture", &VideoPlayer::texture)
      .Property("time", &VideoPlayer::time)
      .Property("length", &VideoPlayer::length)
      .Property("frame", &VideoPlayer::frame)
      .Event("prepareCompleted", &VideoPlayer::prepareCompleted)
      .Event("loopPointReached", &VideoPlayer::loopPointReached)
      .Event("errorReceived", &VideoPlayer::errorReceived)
      .Method("Prepare", &VideoPlayer::Prepare)
      .Method("Play", &VideoPlayer::Play)
      .Method("Pause", &VideoPlayer::Pause)
      .Method("Stop", &VideoPlayer::Stop);
}

// Decoding the whole sound once finds its damage in the build rather than on a player's phone.
void ImportSound(ImportContext& context) {
  // The decoder gets a Bytes object of its own, because the context's bytes are read again for
  // Emit below.
  SoundFile sound(std::make_shared<const Bytes>(context.bytes()));
  // Holds one second of stereo at the output's rate. Its contents are overwritten by the next read
  // and never used; what counts is that Read gets to the end, where it returns 0, without
  // throwing.
  std::vector<int16_t> block(AudioOutput::kRate * 2);
  while (sound.Read(block) > 0) continue;
  // Emits the file as it came, still compressed. An exception from the constructor or from Read
  // leaves before this line, so a damaged sound emits nothing.
  context.Emit(kSoundFormat, context.bytes());
}

}  // namespace

void DescribeMedia(reflect::Registry& types) {
  DescribeAudio(types);
  DescribeVideo(types);
}

void InstallMedia() {
  static bool installed = false;
  // The exchange yields the old value: false on the first call, which goes on, and true on later
  // ones, which return. A second pass would add the format and the callbacks again.
  if (std::exchange(installed, true)) return;

  // The loader moves the bytes out of its context into the clip, so they must not be read from
  // there afterwards.
  AssetFormats::Add({
      .name = std::string(kSoundFormat),
      .type = &reflect::ClassOf<AudioClip>(),
      .extensions = {".ogg", ".wav"},
      .import = ImportSound,
      .load = [](LoadContext& context) { return New<AudioClip>(std::move(context.bytes())); },
  });

  // Static, because the callback below uses the list in frames long after this function has
  // returned.
  static RunningComponents<AudioSource> sources;
  // The sources follow before the single Mix, so the mix works from this frame's state. The
  // unscaled time keeps sound at its real pace whatever the time scale.
  FrameLoop::On(FramePhase::Layout).Add([] {
    sources.ForEach([](AudioSource& source) { source.Follow(); });
    AudioOutput::Mix(Time::unscaledDeltaTime());
  });
  Application::pauseChanged().Add(&AudioOutput::SetPaused);
  FrameLoop::shutDown().Add(&AudioOutput::Close);
}

}  // namespace kelt
