#include "platform/media/audio/sound_file.h"

#include <sndfile.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/base/error.h"

namespace kelt {
namespace {

constexpr int kMaxFrequency = 192'000;
constexpr int64_t kMaxSeconds = 24 * 60 * 60;

bool IsOgg(ByteSpan file) { return AsText(file).starts_with("OggS"); }
bool IsWav(ByteSpan file) { return AsText(file).starts_with("RIFF"); }

// Vorbis is named by the first packet of a stream, which the general decoder may find past bytes that are not a page.
// That packet lies whole in one page, so a file whose bytes nowhere hold its start cannot be Vorbis to either decoder.
bool IsVorbis(ByteSpan file) { return IsOgg(file) && AsText(file).find("\x01vorbis") != std::string_view::npos; }

/// A file in memory, read through a position of its own.
struct Source {
  std::shared_ptr<const Bytes> file;
  int64_t position = 0;

  int64_t size() const { return std::ssize(*file); }

  int64_t Seek(int64_t offset, int whence) {
    const int64_t base = whence == SEEK_SET ? 0 : (whence == SEEK_CUR ? position : size());
    return position = base + std::clamp(offset, -base, size() - base);
  }

  int64_t Read(void* to, int64_t count) {
    count = std::clamp<int64_t>(count, 0, size() - position);
    std::copy_n(file->begin() + position, count, static_cast<uint8_t*>(to));
    position += count;
    return count;
  }
};

}  // namespace

// Vorbis goes to the reference decoder, which frees what it made for a header that it refuses. Everything else,
// WAV and Ogg of other codecs, goes to the general one.
struct SoundFile::Decoder {
  Source source;
  bool isVorbis = false;
  OggVorbis_File vorbis{};
  SNDFILE* handle = nullptr;
  std::vector<float> block;

  ~Decoder() {
    if (isVorbis) ov_clear(&vorbis);
    if (handle) sf_close(handle);
  }

  static Source& Of(void* self) { return static_cast<Decoder*>(self)->source; }

  void OpenVorbis(SF_INFO& info) {
    const ov_callbacks access{
        .read_func = [](void* to, size_t size, size_t count, void* self) -> size_t {
          return size == 0 ? 0 : Of(self).Read(to, static_cast<int64_t>(size * count)) / size;
        },
        .seek_func = [](void* self, ogg_int64_t offset,
                        int whence) { return Of(self).Seek(offset, whence) < 0 ? -1 : 0; },
        .close_func = nullptr,
        .tell_func = [](void* self) { return static_cast<long>(Of(self).position); },
    };
    const int status = ov_open_callbacks(this, &vorbis, nullptr, 0, access);
    if (status < 0) Fail("The sound is damaged: its Vorbis headers are refused ({})", status);
    isVorbis = true;
    const vorbis_info* stream = ov_info(&vorbis, -1);
    info.channels = stream->channels;
    info.samplerate = static_cast<int>(std::min<long>(stream->rate, INT_MAX));
    info.frames = ov_pcm_total(&vorbis, -1);
  }

  void OpenGeneral(SF_INFO& info) {
    SF_VIRTUAL_IO access{
        .get_filelen = [](void* self) -> sf_count_t { return Of(self).size(); },
        .seek = [](sf_count_t offset, int whence, void* self) -> sf_count_t { return Of(self).Seek(offset, whence); },
        .read = [](void* to, sf_count_t count, void* self) -> sf_count_t { return Of(self).Read(to, count); },
        .write = nullptr,
        .tell = [](void* self) -> sf_count_t { return Of(self).position; },
    };
    source.position = 0;
    handle = sf_open_virtual(&access, SFM_READ, &info, this);
    if (!handle) Fail("The sound is damaged: {}", sf_strerror(nullptr));
  }

  size_t ReadVorbis(std::span<int16_t> samples) {
    auto* to = reinterpret_cast<char*>(samples.data());
    // Whole frames only: the decoder gives nothing for room that holds less than one.
    const size_t frameBytes = sizeof(int16_t) * ov_info(&vorbis, -1)->channels;
    const size_t bytes = samples.size_bytes() / frameBytes * frameBytes;
    size_t filled = 0;
    while (filled < bytes) {
      int section = 0;
      const long count = ov_read(&vorbis, to + filled, static_cast<int>(std::min<size_t>(bytes - filled, 1 << 20)),
                                 std::endian::native == std::endian::big, 2, 1, &section);
      if (count < 0) Fail("The sound is damaged: the Vorbis stream breaks off ({})", count);
      if (count == 0) break;
      filled += count;
    }
    return filled / sizeof(int16_t);
  }

  size_t ReadGeneral(std::span<int16_t> samples) {
    // By way of floats: the library's own conversion wraps around where a lossy decoder overshoots.
    block.resize(samples.size());
    const sf_count_t count = std::max<sf_count_t>(sf_read_float(handle, block.data(), std::ssize(block)), 0);
    std::transform(block.begin(), block.begin() + count, samples.begin(), [](float sample) {
      return static_cast<int16_t>(std::fmin(std::fmax(sample * 32768, -32768.0f), 32767.0f));
    });
    return count;
  }
};

SoundFile::SoundFile(std::shared_ptr<const Bytes> file) : decoder_(std::make_unique<Decoder>()) {
  if (!IsOgg(*file) && !IsWav(*file)) Fail("The sound is neither Ogg nor WAV");
  decoder_->source.file = std::move(file);
  SF_INFO info{};
  IsVorbis(*decoder_->source.file) ? decoder_->OpenVorbis(info) : decoder_->OpenGeneral(info);
  if (info.channels > 2) Fail("The sound has {} channels; only mono and stereo can be played", info.channels);
  if (info.samplerate > kMaxFrequency) Fail("The sound's rate of {} Hz is too high", info.samplerate);
  if (info.frames <= 0 || info.frames > kMaxSeconds * info.samplerate) Fail("The sound is empty or cut short");
  length_ = info.frames;
  channels_ = info.channels;
  frequency_ = info.samplerate;
}

SoundFile::~SoundFile() = default;

size_t SoundFile::Read(std::span<int16_t> samples) {
  const size_t count = decoder_->isVorbis ? decoder_->ReadVorbis(samples) : decoder_->ReadGeneral(samples);
  if (count == 0 && !samples.empty() && samplesRead_ < length_ * channels_) Fail("The sound is damaged: it ends early");
  samplesRead_ += count;
  return count;
}

void SoundFile::Rewind() {
  const bool rewound =
      decoder_->isVorbis ? ov_pcm_seek(&decoder_->vorbis, 0) == 0 : sf_seek(decoder_->handle, 0, SEEK_SET) >= 0;
  if (!rewound) Fail("The sound is damaged: it cannot be played again");
  samplesRead_ = 0;
}

}  // namespace kelt
