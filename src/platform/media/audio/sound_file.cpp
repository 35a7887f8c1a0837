#include "platform/media/audio/sound_file.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>

#include "platform/base/error.h"

namespace kelt {
namespace {

constexpr int kMaxFrequency = 192'000;
constexpr int64_t kMaxSeconds = 24 * 60 * 60;

bool IsOggOrWav(ByteSpan file) { return AsText(file).starts_with("OggS") || AsText(file).starts_with("RIFF"); }

}  // namespace

struct SoundFile::Decoder {
  std::shared_ptr<const Bytes> file;
  sf_count_t position = 0;
  SNDFILE* handle = nullptr;
  std::vector<float> block;

  ~Decoder() {
    if (handle) sf_close(handle);
  }

  static Decoder& Of(void* self) { return *static_cast<Decoder*>(self); }
  static sf_count_t Size(void* self) { return std::ssize(*Of(self).file); }
  static sf_count_t Tell(void* self) { return Of(self).position; }

  static sf_count_t Seek(sf_count_t offset, int whence, void* self) {
    const sf_count_t base = whence == SEEK_SET ? 0 : (whence == SEEK_CUR ? Tell(self) : Size(self));
    return Of(self).position = base + std::clamp(offset, -base, Size(self) - base);
  }

  static sf_count_t Read(void* to, sf_count_t count, void* self) {
    count = std::clamp<sf_count_t>(count, 0, Size(self) - Tell(self));
    std::copy_n(Of(self).file->begin() + Tell(self), count, static_cast<uint8_t*>(to));
    Of(self).position += count;
    return count;
  }
};

SoundFile::SoundFile(std::shared_ptr<const Bytes> file) : decoder_(std::make_unique<Decoder>()) {
  if (!IsOggOrWav(*file)) Fail("The sound is neither Ogg nor WAV");
  decoder_->file = std::move(file);
  SF_VIRTUAL_IO access{Decoder::Size, Decoder::Seek, Decoder::Read, nullptr, Decoder::Tell};
  SF_INFO info{};
  decoder_->handle = sf_open_virtual(&access, SFM_READ, &info, decoder_.get());
  if (!decoder_->handle) Fail("The sound is damaged: {}", sf_strerror(nullptr));
  if (info.channels > 2) Fail("The sound has {} channels; only mono and stereo can be played", info.channels);
  if (info.samplerate > kMaxFrequency) Fail("The sound's rate of {} Hz is too high", info.samplerate);
  if (info.frames <= 0 || info.frames > kMaxSeconds * info.samplerate) Fail("The sound is empty or cut short");
  length_ = info.frames;
  channels_ = info.channels;
  frequency_ = info.samplerate;
}

SoundFile::~SoundFile() = default;

size_t SoundFile::Read(std::span<int16_t> samples) {
  // By way of floats: the library's own conversion wraps around where a lossy decoder overshoots.
  std::vector<float>& block = decoder_->block;
  block.resize(samples.size());
  const sf_count_t count = std::max<sf_count_t>(sf_read_float(decoder_->handle, block.data(), std::ssize(block)), 0);
  if (count == 0 && samplesRead_ < length_ * channels_) Fail("The sound is damaged: it ends early");
  samplesRead_ += count;
  std::transform(block.begin(), block.begin() + count, samples.begin(), [](float sample) {
    return static_cast<int16_t>(std::fmin(std::fmax(sample * 32768, -32768.0f), 32767.0f));
  });
  return count;
}

void SoundFile::Rewind() {
  if (sf_seek(decoder_->handle, 0, SEEK_SET) < 0) Fail("The sound is damaged: {}", sf_strerror(decoder_->handle));
  samplesRead_ = 0;
}

}  // namespace kelt
