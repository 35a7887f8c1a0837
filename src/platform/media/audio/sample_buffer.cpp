/*
 * Copies decoded samples into an OpenAL buffer and deletes it at the end. The output is opened
 * first, because OpenAL calls need a current context.
 */
#include "platform/media/audio/sample_buffer.h"

#include <AL/al.h>

#include "platform/media/audio/audio_output.h"

namespace kelt {

SampleBuffer::SampleBuffer(std::span<const int16_t> samples, int channels, int frequency) {
  AudioOutput::Open();
  alGenBuffers(1, &handle_);
  alBufferData(handle_, channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples.data(),
               static_cast<ALsizei>(samples.size_bytes()), frequency);
}

SampleBuffer::~SampleBuffer() { alDeleteBuffers(1, &handle_); }

}  // namespace kelt
