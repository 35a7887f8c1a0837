/*
 * Opens OpenAL once, on a sound device if possible and otherwise on a loopback device that renders
 * into memory. One Output holds the device, its context and the settings; volume and pause may be
 * set before opening and are applied then. Mix matters only in memory, where it turns frame time
 * into samples and raises the event. After Close, nothing opens again.
 */
#include "platform/media/audio/audio_output.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>

#include "platform/base/application.h"
#include "platform/base/math/scalar.h"

namespace kelt {
namespace {

// Less than a stream keeps queued, so that one long frame does not run it dry.
constexpr float kLongestMix = 0.5f;

struct Output {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  bool inMemory = false;
  bool tried = false;
  bool paused = false;
  float volume = 1;
  double samplesOwed = 0;
  std::vector<float> block;

  ~Output() { Close(); }

  bool Use(ALCdevice* opened, const ALCint* attributes) {
    device = opened;
    if (device) context = alcCreateContext(device, attributes);
    if (context && alcMakeContextCurrent(context)) return true;
    // Also drops a device whose context failed, leaving both fields null for the next attempt.
    Close();
    return false;
  }

  void Close() {
    if (context) {
      // The context has to be released and destroyed before its device can be closed.
      alcMakeContextCurrent(nullptr);
      alcDestroyContext(std::exchange(context, nullptr));
    }
    if (device) alcCloseDevice(std::exchange(device, nullptr));
  }
};

Output output;

bool OpenInMemory() {
  constexpr ALCint kAttributes[] = {
      ALC_FORMAT_CHANNELS_SOFT,
      ALC_STEREO_SOFT,  //
      ALC_FORMAT_TYPE_SOFT,
      ALC_FLOAT_SOFT,  //
      ALC_FREQUENCY,
      AudioOutput::kRate,  //
      ALC_OUTPUT_LIMITER_SOFT,
      ALC_FALSE,
      0,
  };
  return output.Use(alcLoopbackOpenDeviceSOFT(nullptr), kAttributes);
}

}  // namespace

void AudioOutput::Open() {
  if (std::exchange(output.tried, true)) return;
  if (Application::isHeadless() || !output.Use(alcOpenDevice(nullptr), nullptr)) {
    if (!Application::isHeadless()) Log::Warning("There is no sound device; the client will be silent");
    output.inMemory = OpenInMemory();
  }
  if (!output.context) return;
  // Sources work out their own roll-off.
  alDistanceModel(AL_NONE);
  SetVolume(output.volume);
  SetPaused(output.paused);
}

void AudioOutput::Close() {
  output.tried = true;
  output.Close();
}

void AudioOutput::Mix(float seconds) {
  if (!output.context || !output.inMemory || output.paused) return;
  output.samplesOwed += static_cast<double>(Clamp(seconds, 0.0f, kLongestMix)) * kRate;
  // Only whole samples can be rendered, and the fraction is carried over: a frame of 1/64 s owes
  // 689.0625, so 689 are mixed now and one more every sixteenth frame.
  const int count = static_cast<int>(output.samplesOwed);
  if (count == 0) return;
  output.samplesOwed -= count;
  output.block.resize(2 * count);
  alcRenderSamplesSOFT(output.device, output.block.data(), count);
  // The next mix reuses the block, so a handler must copy what it wants to keep.
  mixed()(output.block);
}

Event<std::span<const float>>& AudioOutput::mixed() {
  static Event<std::span<const float>> event;
  return event;
}

void AudioOutput::SetPaused(bool paused) {
  output.paused = paused;
  if (output.context && !output.inMemory) (paused ? alcDevicePauseSOFT : alcDeviceResumeSOFT)(output.device);
}

float AudioOutput::volume() { return output.volume; }

void AudioOutput::SetVolume(float volume) {
  // The comparison also turns a NaN into silence.
  output.volume = volume > 0 ? Clamp01(volume) : 0;
  if (output.context) alListenerf(AL_GAIN, output.volume);
}

}  // namespace kelt
