/*
 * Reads one stream of an MP4 file through FFmpeg and decodes it on demand. Open picks the stream
 * and readies the codec; NextFrame then asks the codec for a frame and has FeedCodec pass it
 * packets for as long as it wants more input. The calls share one packet, one frame and one file
 * position, which is why they must not overlap. Failures become exceptions, while a missing stream
 * and the end of the track are reported as null.
 */
#include "platform/media/video/media_track.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <algorithm>
#include <mutex>

#include "platform/base/error.h"
#include "platform/base/files.h"

namespace kelt {
namespace {

// Limits the area, not the sides: 8192 by 2048 is also 16,777,216 pixels and still passes.
constexpr int64_t kMostPixels = 4096 * 4096;

// FFmpeg reports failure as a negative number; zero and above count as success. The second
// argument completes the message, as in "cannot read the file: ...".
void Check(int result, std::string_view doing) {
  if (result >= 0) return;
  char reason[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(result, reason, sizeof reason);
  Fail("cannot {}: {}", doing, reason);
}

// The library takes data that is missing altogether for the end of the track.
bool IsCutShort(AVFormatContext& file, AVStream& stream) {
  // An empty index asks for entry -1 and gets null, so such a track is not reported as cut short.
  const AVIndexEntry* last = avformat_index_get_entry(&stream, avformat_index_get_entries_count(&stream) - 1);
  // In a file of 1000 bytes, a last entry of 200 bytes at position 900 gives 900 > 800: its data
  // would run past the end.
  return last && last->pos > avio_size(file.pb) - last->size;
}

}  // namespace

std::unique_ptr<MediaTrack> MediaTrack::Open(const std::string& path, Kind kind) {
  // The library would print to standard error what the exceptions say.
  static std::once_flag silenced;
  std::call_once(silenced, av_log_set_level, AV_LOG_QUIET);
  if (!files::IsFile(path)) Fail("there is no such file");

  // Naming the protocol and the format keeps a path or a play list from leading anywhere else.
  std::unique_ptr<MediaTrack> track(new MediaTrack(path));
  Check(avformat_open_input(&track->file_, ("file:" + path).c_str(), av_find_input_format("mp4"), nullptr),
        "open the file");
  const AVMediaType type = kind == Kind::Pictures ? AVMEDIA_TYPE_VIDEO : AVMEDIA_TYPE_AUDIO;
  track->stream_ = av_find_best_stream(track->file_, type, -1, -1, nullptr, 0);
  // No such stream is an ordinary answer, not an error: a silent video has no sound track. The
  // unfinished track closes the file as it goes.
  if (track->stream_ < 0) return nullptr;
  track->OpenCodec();
  return track;
}

MediaTrack::~MediaTrack() {
  // These functions accept null pointers, so a track whose opening failed halfway is released here
  // as well.
  av_frame_free(&frame_);
  av_packet_free(&packet_);
  avcodec_free_context(&codec_);
  avformat_close_input(&file_);
}

// One packet need not yield a frame, so the codec is fed until it stops answering EAGAIN. The same
// AVFrame is filled each time, which ends the life of the previous picture or sound.
const AVFrame* MediaTrack::NextFrame() {
  int result = 0;
  while ((result = avcodec_receive_frame(codec_, frame_)) == AVERROR(EAGAIN)) FeedCodec();
  if (result == AVERROR_EOF) return nullptr;
  Check(result, "decode the file");
  return frame_;
}

void MediaTrack::Rewind() {
  Check(av_seek_frame(file_, stream_, 0, AVSEEK_FLAG_BACKWARD), "rewind the file");
  // Drops frames from before the seek and ends the draining state. Without this a codec that had
  // reached the end would take no more packets.
  avcodec_flush_buffers(codec_);
}

double MediaTrack::TimeOf(const AVFrame& frame) const {
  // A frame without a timestamp counts as time 0. Otherwise ticks become seconds: 45000 ticks of
  // 1/90000 give 0.5.
  if (frame.best_effort_timestamp == AV_NOPTS_VALUE) return 0;
  return static_cast<double>(frame.best_effort_timestamp) * av_q2d(file_->streams[stream_]->time_base);
}

double MediaTrack::length() const {
  const AVStream& stream = *file_->streams[stream_];
  // An unknown duration is a hugely negative number, which the maximum turns into 0.
  return std::max(static_cast<double>(stream.duration) * av_q2d(stream.time_base), 0.0);
}

void MediaTrack::OpenCodec() {
  // Packets of the other streams are skipped while reading, since this track has no use for them.
  for (int i = 0; i < static_cast<int>(file_->nb_streams); ++i) {
    if (i != stream_) file_->streams[i]->discard = AVDISCARD_ALL;
  }
  const AVStream& stream = *file_->streams[stream_];
  const AVCodec* decoder = avcodec_find_decoder(stream.codecpar->codec_id);
  if (!decoder) Fail("there is no decoder for {}", avcodec_get_name(stream.codecpar->codec_id));
  codec_ = avcodec_alloc_context3(decoder);
  packet_ = av_packet_alloc();
  frame_ = av_frame_alloc();
  if (!codec_ || !packet_ || !frame_) throw std::bad_alloc();
  Check(avcodec_parameters_to_context(codec_, stream.codecpar), "set up the decoder");
  codec_->pkt_timebase = stream.time_base;
  // The limit has to be set before avcodec_open2, so that it holds from the first picture.
  codec_->max_pixels = kMostPixels;
  Check(avcodec_open2(codec_, decoder, nullptr), "set up the decoder");
}

// Reads a single packet. If it belongs to another stream the codec gets nothing, and the loop in
// NextFrame simply calls again.
void MediaTrack::FeedCodec() {
  av_packet_unref(packet_);
  const int result = av_read_frame(file_, packet_);
  if (result == AVERROR_EOF) {
    if (IsCutShort(*file_, *file_->streams[stream_])) Fail("the file is cut short");
    // A null packet starts draining: the codec hands out the frames it still holds, and then
    // reports the end to NextFrame.
    Check(avcodec_send_packet(codec_, nullptr), "decode the file");
    return;
  }
  Check(result, "read the file");
  if (packet_->flags & AV_PKT_FLAG_CORRUPT) Fail("the file is cut short");
  if (packet_->stream_index == stream_) Check(avcodec_send_packet(codec_, packet_), "decode the file");
}

}  // namespace kelt
