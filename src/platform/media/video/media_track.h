#pragma once

#include <memory>
#include <string>

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;

namespace kelt {

/// Decodes the pictures, or the sound, of an MP4 file. One thread at a time; whatever is damaged throws.
class MediaTrack {
 public:
  enum class Kind { Pictures, Sound };

  /// Null when the file has no such track.
  static std::unique_ptr<MediaTrack> Open(const std::string& path, Kind kind);
  ~MediaTrack();

  const std::string& path() const { return path_; }

  /// Valid until the next call; null at the end.
  const AVFrame* NextFrame();
  void Rewind();

  /// In seconds from the track's start.
  double TimeOf(const AVFrame& frame) const;
  double length() const;

 private:
  explicit MediaTrack(std::string path) : path_(std::move(path)) {}

  void OpenCodec();
  void FeedCodec();

  std::string path_;
  AVFormatContext* file_ = nullptr;
  AVCodecContext* codec_ = nullptr;
  AVPacket* packet_ = nullptr;
  AVFrame* frame_ = nullptr;
  int stream_ = -1;
};

}  // namespace kelt
