#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/gfx/textures/image.h"

namespace kelt {

class SampleStream;

/// Decodes one pass through a video on a thread of its own, a few pictures ahead of whoever takes them.
class VideoDecoder {
 public:
  struct Picture {
    Image image;
    double time = 0;
    int number = 0;
  };

  struct Status {
    /// The file is open and has yielded a picture.
    bool ready = false;
    /// Every picture has been taken.
    bool exhausted = false;
    double length = 0;
    std::optional<std::string> error;
  };

  /// The thread co-owns the decoder until it ends, which it does soon after `Cancel`.
  static std::shared_ptr<VideoDecoder> Start(std::string path);
  ~VideoDecoder();
  void Cancel();

  Status status() const;
  /// The latest picture that is due; those before it are dropped. The first is always due.
  std::optional<Picture> TakePicture(double time);
  /// Once ready, and only once. Null for a silent video.
  std::unique_ptr<SampleStream> TakeSound();

 private:
  VideoDecoder();

  void Decode(const std::string& path);
  /// Waits for room. False when cancelled.
  bool Offer(Picture picture);

  mutable std::mutex mutex_;
  std::condition_variable roomOrCancelled_;
  std::deque<Picture> pictures_;
  std::unique_ptr<SampleStream> sound_;
  Status status_;
  bool decodedAll_ = false;
  bool cancelled_ = false;
};

}  // namespace kelt
