/*
 * Decodes the pictures of a video on a background thread into a short queue, which the consumer
 * empties by time. Decode publishes the sound and the length first, then converts picture after
 * picture and blocks in Offer while the queue is full, until TakePicture or Cancel wakes it. The
 * mutex guards the queue, the status and the flags; decoding and converting run outside it. An
 * exception on the thread ends up in the status, where the consumer finds it by polling.
 */
#include "platform/media/video/video_decoder.h"

extern "C" {
#include <libavutil/frame.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <thread>

#include "platform/base/error.h"
#include "platform/media/video/media_track.h"
#include "platform/media/video/sound_track.h"

namespace kelt {
namespace {

// Bounds the memory as well as the lead: a picture of 1920 by 1080 takes about 8.3 MB as RGBA, so
// a full queue holds about 50 MB.
constexpr size_t kPicturesAhead = 6;

// Turns decoded frames into RGBA images of the same size. The scaler and the row buffer are kept
// from one picture to the next; copying is forbidden because two owners would free the same
// scaler.
class PictureConverter {
 public:
  PictureConverter() = default;
  PictureConverter(const PictureConverter&) = delete;
  PictureConverter& operator=(const PictureConverter&) = delete;
  ~PictureConverter() { sws_freeContext(scaler_); }

  Image Convert(const AVFrame& frame) {
    Image image = Image::Filled(frame.width, frame.height, {});
    // Returns the same scaler while size and format stay alike; otherwise it frees the old one and
    // makes another, so the result must replace the pointer.
    scaler_ = sws_getCachedContext(scaler_, frame.width, frame.height, static_cast<AVPixelFormat>(frame.format),
                                   frame.width, frame.height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!scaler_) Fail("its pixel format is unknown");
    const int* colors = sws_getCoefficients(frame.colorspace);
    // One in 16.16 fixed point, for contrast and saturation.
    constexpr int kUnchanged = 1 << 16;
    sws_setColorspaceDetails(scaler_, colors, frame.color_range == AVCOL_RANGE_JPEG, colors, 1, 0, kUnchanged,
                             kUnchanged);

    // The scaler writes whole vector registers, so its rows need room at their ends.
    const int stride = (frame.width + 63) / 32 * 32;
    // The stride counts pixels: a width of 1920 gives 1983 / 32 * 32 = 1952, and at least 32 are
    // spare at any width.
    rows_.resize(static_cast<size_t>(stride) * frame.height);
    uint8_t* const planes[4] = {reinterpret_cast<uint8_t*>(rows_.data())};
    const int strides[4] = {stride * static_cast<int>(sizeof(Color32))};
    sws_scale(scaler_, frame.data, frame.linesize, 0, frame.height, planes, strides);
    // Turns the picture upside down, as row 0 of 1080 goes to image row 1079, and leaves out the
    // spare pixels.
    for (int y = 0; y < frame.height; ++y) {
      std::copy_n(&rows_[static_cast<size_t>(y) * stride], frame.width, &image.At(0, frame.height - 1 - y));
    }
    return image;
  }

 private:
  SwsContext* scaler_ = nullptr;
  std::vector<Color32> rows_;
};

}  // namespace

VideoDecoder::VideoDecoder() = default;
VideoDecoder::~VideoDecoder() = default;

std::shared_ptr<VideoDecoder> VideoDecoder::Start(std::string path) {
  std::shared_ptr<VideoDecoder> decoder(new VideoDecoder());
  std::thread([decoder, path = std::move(path)] {
    try {
      decoder->Decode(path);
    } catch (const std::exception& error) {
      // An exception that left the thread's function would end the whole program, so it is kept as
      // text for status().
      const std::lock_guard lock(decoder->mutex_);
      decoder->status_.error = error.what();
    }
  }).detach();
  return decoder;
}

void VideoDecoder::Cancel() {
  const std::lock_guard lock(mutex_);
  cancelled_ = true;
  // Waking one is enough, since the decoding thread is the sole waiter.
  roomOrCancelled_.notify_one();
}

VideoDecoder::Status VideoDecoder::status() const {
  const std::lock_guard lock(mutex_);
  Status status = status_;
  status.exhausted = decodedAll_ && pictures_.empty();
  return status;
}

std::optional<VideoDecoder::Picture> VideoDecoder::TakePicture(double time) {
  const std::lock_guard lock(mutex_);
  std::optional<Picture> due;
  // With pictures at 0.00, 0.04 and 0.08, a time of 0.05 returns the second, drops the first and
  // keeps the third. Number 0 is taken even when its time lies ahead.
  while (!pictures_.empty() && (pictures_.front().time <= time || pictures_.front().number == 0)) {
    due = std::move(pictures_.front());
    pictures_.pop_front();
  }
  if (due) roomOrCancelled_.notify_one();
  return due;
}

std::unique_ptr<SampleStream> VideoDecoder::TakeSound() {
  const std::lock_guard lock(mutex_);
  return std::move(sound_);
}

void VideoDecoder::Decode(const std::string& path) {
  const std::unique_ptr<MediaTrack> track = MediaTrack::Open(path, MediaTrack::Kind::Pictures);
  if (!track) Fail("it has no pictures");
  // The sound reads the file by itself, so that it never waits for room among the pictures.
  std::unique_ptr<MediaTrack> sound = MediaTrack::Open(path, MediaTrack::Kind::Sound);
  const double length = track->length();
  {
    // Published before the first Offer sets ready, so whoever sees ready finds both the sound and
    // the length.
    const std::lock_guard lock(mutex_);
    if (sound) sound_ = std::make_unique<SoundTrack>(std::move(sound));
    status_.length = length;
  }

  PictureConverter converter;
  int number = 0;
  while (const AVFrame* frame = track->NextFrame()) {
    // A damaged time must not hold the player beyond the end.
    if (!Offer({converter.Convert(*frame), std::min(track->TimeOf(*frame), length), number++})) return;
  }
  // A track can exist and still yield no frame; without this the consumer would wait for ready
  // forever.
  if (number == 0) Fail("it has no pictures");
  const std::lock_guard lock(mutex_);
  decodedAll_ = true;
}

bool VideoDecoder::Offer(Picture picture) {
  std::unique_lock lock(mutex_);
  // Cancellation ends the wait even when the queue is full, and is tested first afterwards, so no
  // picture is added once it is seen.
  roomOrCancelled_.wait(lock, [this] { return cancelled_ || pictures_.size() < kPicturesAhead; });
  if (cancelled_) return false;
  pictures_.push_back(std::move(picture));
  status_.ready = true;
  return true;
}

}  // namespace kelt
