/*
 * Keeps the enabled listeners in the order they were enabled; the last is current, and disabling
 * it hands the role back to the one before. Volume passes straight to AudioOutput.
 */
#include "platform/media/audio/audio_listener.h"

#include "platform/media/audio/audio_output.h"

namespace kelt {
namespace {

std::vector<Ref<AudioListener>> listening;

}  // namespace

Ref<AudioListener> AudioListener::current() { return listening.empty() ? nullptr : listening.back(); }

float AudioListener::volume() { return AudioOutput::volume(); }

void AudioListener::SetVolume(float volume) { AudioOutput::SetVolume(volume); }

void AudioListener::OnEnable() { listening.emplace_back(this); }

void AudioListener::OnDisable() { std::erase(listening, this); }

}  // namespace kelt
