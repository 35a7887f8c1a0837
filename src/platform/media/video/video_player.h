#pragma once

#include <memory>
#include <string>

#include "platform/base/event.h"
#include "platform/world/component.h"

namespace kelt {

class AudioChannel;
class Texture2D;
class VideoDecoder;

/// Plays an MP4 file into a texture, with its sound. It follows the real clock, whatever the time scale, and decodes on
/// a thread of its own. Disabling the player stops it.
class VideoPlayer final : public Component {
 public:
  VideoPlayer();
  ~VideoPlayer() override;

  /// A path, or a "file://" or "jar:file://" address. Setting another stops the player.
  const std::string& url() const { return url_; }
  void SetUrl(std::string url);

  /// Whether the video starts by itself in the player's first frame.
  bool playOnCreate = true;
  bool isLooping = false;
  /// From 0 to 1.
  float volume = 1;

  /// Opens the file and decodes its first picture, in the background. Ends in `prepareCompleted` or `errorReceived`.
  void Prepare();
  /// Prepares first if need be. After the end, it starts again.
  void Play();
  void Pause();
  /// Closes the file. The texture keeps its picture.
  void Stop();

  bool isPrepared() const { return prepared_; }
  bool isPlaying() const { return prepared_ && wantsToPlay_; }
  /// Whether the last attempt to prepare or play ended in an error, which has been logged.
  bool failed() const { return failed_; }

  /// The current picture. Empty until the player is prepared; it then stays the same object.
  const Ref<Texture2D>& texture() const { return texture_; }
  /// In seconds.
  double time() const { return time_; }
  double length() const { return length_; }
  /// The number of the current picture, from 0; -1 before the first.
  int frame() const { return frame_; }

  Event<Ref<VideoPlayer>> prepareCompleted;
  /// The end was reached; a looping player raises this every time.
  Event<Ref<VideoPlayer>> loopPointReached;
  Event<Ref<VideoPlayer>, const std::string&> errorReceived;

 private:
  void Start() override;
  void Update() override;
  void OnDisable() override { Stop(); }
  void OnDestroy() override;

  void Open();
  void Close();
  void FinishOpening();
  void Run();
  void ShowDuePicture();
  void ReachEnd();
  void Abort(const std::string& reason);

  std::string url_;
  std::shared_ptr<VideoDecoder> decoder_;
  std::unique_ptr<AudioChannel> sound_;
  Ref<Texture2D> texture_;
  double time_ = 0;
  double length_ = 0;
  int frame_ = -1;
  bool prepared_ = false;
  /// The decoder has started over, and has no picture yet.
  bool opening_ = false;
  bool wantsToPlay_ = false;
  bool failed_ = false;
};

}  // namespace kelt
