#pragma once

#include <deque>
#include <memory>

#include "platform/base/math/vector.h"

namespace kelt {

class AudioClip;
class SampleBuffer;
class SampleStream;

/// One sound in the mixer, from its start to its end; destroying the channel stops it. It waits for `Play`. When the
/// mixer is full, the sound is over at once.
class AudioChannel {
 public:
  explicit AudioChannel(std::shared_ptr<const SampleBuffer> buffer);
  explicit AudioChannel(std::unique_ptr<SampleStream> stream);
  ~AudioChannel();

  /// Null, with a logged error, when the clip is damaged.
  static std::unique_ptr<AudioChannel> Of(AudioClip& clip);

  /// Starts or resumes.
  void Play();
  void Pause();
  bool paused() const { return paused_; }
  bool finished() const;

  void SetLoop(bool loop);
  /// From 0 to 2.
  void SetGain(float gain);
  /// Where a mono sound comes from, as the listener sees it. Zero is straight ahead.
  void SetDirection(Vector3 direction);

  /// Keeps a stream ahead of the mixer. Call it every frame.
  void Refill();

 private:
  AudioChannel();

  int state() const;
  void QueueBlock();

  unsigned source_ = 0;
  /// What the mixer is reading, oldest first.
  std::deque<std::shared_ptr<const SampleBuffer>> queued_;
  std::unique_ptr<SampleStream> stream_;
  bool drained_ = false;
  bool loop_ = false;
  bool paused_ = true;
};

}  // namespace kelt
