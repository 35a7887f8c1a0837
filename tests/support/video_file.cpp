#include "support/video_file.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
}

#include <algorithm>

#include "platform/base/error.h"
#include "platform/base/files.h"
#include "support/sounds.h"
#include "support/temp_dir.h"

namespace kelt::test {
namespace {

constexpr int kWidth = 50;
constexpr int kHeight = 48;
constexpr int kBarHeight = 16;
constexpr int kPicturesPerSecond = 4;
constexpr int kSoundRate = 22'050;

void Check(int result) {
  if (result < 0) Fail("Writing a video failed with {}", result);
}

class Encoder {
 public:
  template <class Configure>
  Encoder(AVFormatContext& file, AVCodecID id, Configure configure)
      : file_(file),
        stream_(avformat_new_stream(&file, nullptr)),
        codec_(avcodec_alloc_context3(avcodec_find_encoder(id))) {
    configure(*codec_, *frame_);
    codec_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    Check(avcodec_open2(codec_, nullptr, nullptr));
    Check(avcodec_parameters_from_context(stream_->codecpar, codec_));
    stream_->time_base = codec_->time_base;
    frame_->nb_samples = codec_->frame_size;
    Check(av_frame_get_buffer(frame_, 0));
  }

  ~Encoder() {
    av_packet_free(&packet_);
    av_frame_free(&frame_);
    avcodec_free_context(&codec_);
  }

  AVFrame& Begin(int64_t time) {
    Check(av_frame_make_writable(frame_));
    frame_->pts = time;
    return *frame_;
  }

  /// Null ends the track.
  void Write(const AVFrame* frame) {
    Check(avcodec_send_frame(codec_, frame));
    while (avcodec_receive_packet(codec_, packet_) == 0) {
      packet_->duration = std::max<int64_t>(packet_->duration, 1);
      packet_->stream_index = stream_->index;
      av_packet_rescale_ts(packet_, codec_->time_base, stream_->time_base);
      Check(av_interleaved_write_frame(&file_, packet_));
    }
  }

 private:
  AVFormatContext& file_;
  AVStream* stream_;
  AVCodecContext* codec_;
  AVFrame* frame_ = av_frame_alloc();
  AVPacket* packet_ = av_packet_alloc();
};

// In the studio range of BT.601.
void Paint(AVFrame& frame, Color color) {
  for (int y = 0; y < kHeight; ++y) {
    const Color c = y < kHeight - kBarHeight ? color : Color::Black();
    const float luma = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    std::fill_n(frame.data[0] + y * frame.linesize[0], kWidth, 16 + 219 * luma);
    std::fill_n(frame.data[1] + y / 2 * frame.linesize[1], kWidth / 2, 128 + 224 * (c.b - luma) / 1.772f);
    std::fill_n(frame.data[2] + y / 2 * frame.linesize[2], kWidth / 2, 128 + 224 * (c.r - luma) / 1.402f);
  }
}

void WriteTracks(AVFormatContext& file, const std::vector<Color>& colors) {
  Encoder pictures(file, AV_CODEC_ID_MPEG4, [](AVCodecContext& codec, AVFrame& frame) {
    frame.width = codec.width = kWidth;
    frame.height = codec.height = kHeight;
    frame.format = codec.pix_fmt = AV_PIX_FMT_YUV420P;
    codec.time_base = {1, kPicturesPerSecond};
  });
  Encoder sound(file, AV_CODEC_ID_AAC, [](AVCodecContext& codec, AVFrame& frame) {
    frame.format = codec.sample_fmt = AV_SAMPLE_FMT_FLTP;
    av_channel_layout_default(&codec.ch_layout, 1);
    av_channel_layout_default(&frame.ch_layout, 1);
    codec.sample_rate = kSoundRate;
    codec.time_base = {1, kSoundRate};
  });
  // With the index first, a file that is cut short still opens.
  Check(av_opt_set(file.priv_data, "movflags", "faststart", 0));
  Check(avformat_write_header(&file, nullptr));

  for (size_t i = 0; i < colors.size(); ++i) {
    AVFrame& frame = pictures.Begin(i);
    Paint(frame, colors[i]);
    pictures.Write(&frame);
  }
  pictures.Write(nullptr);

  const std::vector<int16_t> tone = Tone(400, static_cast<float>(colors.size()) / kPicturesPerSecond, kSoundRate);
  for (size_t next = 0; next < tone.size();) {
    AVFrame& frame = sound.Begin(next);
    for (float& sample : std::span(reinterpret_cast<float*>(frame.data[0]), frame.nb_samples)) {
      sample = next < tone.size() ? tone[next++] / 32768.0f : 0;
    }
    sound.Write(&frame);
  }
  sound.Write(nullptr);
  Check(av_write_trailer(&file));
}

}  // namespace

Bytes VideoFile(const std::vector<Color>& colors) {
  av_log_set_level(AV_LOG_ERROR);
  const TempDir folder;
  const std::string path = folder / "video.mp4";
  AVFormatContext* file = nullptr;
  Check(avformat_alloc_output_context2(&file, nullptr, nullptr, path.c_str()));
  Check(avio_open(&file->pb, path.c_str(), AVIO_FLAG_WRITE));
  WriteTracks(*file, colors);
  avio_closep(&file->pb);
  avformat_free_context(file);
  return files::ReadBytes(path);
}

}  // namespace kelt::test
