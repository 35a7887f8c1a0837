/*
 * Drives playback from the frame loop by polling a VideoDecoder in Update. Open starts a decoder
 * and sets opening_; once that is ready, FinishOpening takes its sound and first picture, and Run
 * then moves the clock while wantsToPlay_ holds. The end leads to ReachEnd, which opens the file
 * anew or closes it, and an error leads to Abort.
 */
#include "platform/media/video/video_player.h"

#include "platform/base/application.h"
#include "platform/base/files.h"
#include "platform/base/time.h"
#include "platform/gfx/textures/texture_2d.h"
#include "platform/media/audio/audio_channel.h"
#include "platform/media/audio/sample_stream.h"
#include "platform/media/video/video_decoder.h"

namespace kelt {
namespace {

// A longer frame is a stall, in which the sound has run dry too: the pictures go on from where they were.
constexpr float kLongestStep = 1;

}  // namespace

VideoPlayer::VideoPlayer() = default;

VideoPlayer::~VideoPlayer() { Stop(); }

void VideoPlayer::SetUrl(std::string url) {
  if (url != url_) Stop();
  url_ = std::move(url);
}

void VideoPlayer::Prepare() {
  // A decoder that is still open is kept, so Play after Pause goes on from the same time. After
  // the end there is none, and Open starts from 0.
  if (!decoder_) Open();
}

void VideoPlayer::Play() {
  Prepare();
  wantsToPlay_ = true;
}

void VideoPlayer::Pause() {
  wantsToPlay_ = false;
  if (sound_) sound_->Pause();
}

void VideoPlayer::Stop() {
  Close();
  prepared_ = wantsToPlay_ = false;
}

void VideoPlayer::Start() {
  if (playOnCreate && !url_.empty()) Play();
}

void VideoPlayer::Update() {
  if (!decoder_ || Application::isPaused()) return;
  const VideoDecoder::Status status = decoder_->status();
  if (status.error) return Abort(*status.error);
  length_ = status.length;
  if (opening_) {
    if (status.ready) FinishOpening();
  } else if (wantsToPlay_) {
    // Both are needed: a last picture at 9.96 of 10 seconds is taken at once, but stays on show
    // until the clock reaches 10.
    if (status.exhausted && time_ >= length_) return ReachEnd();
    Run();
  }
}

void VideoPlayer::OnDestroy() {
  Stop();
  DestroyImmediate(texture_);
}

void VideoPlayer::Open() {
  // Leaves prepared_ alone, so a looping player stays prepared and does not raise prepareCompleted
  // again.
  Close();
  failed_ = false;
  time_ = 0;
  decoder_ = VideoDecoder::Start(files::Locate(url_));
  opening_ = true;
}

void VideoPlayer::Close() {
  // The thread co-owns the decoder, so letting go here does not wait for it.
  if (decoder_) std::exchange(decoder_, nullptr)->Cancel();
  sound_ = nullptr;
}

void VideoPlayer::FinishOpening() {
  opening_ = false;
  if (auto sound = decoder_->TakeSound()) sound_ = std::make_unique<AudioChannel>(std::move(sound));
  ShowDuePicture();
  if (!std::exchange(prepared_, true)) prepareCompleted(this);
}

void VideoPlayer::Run() {
  time_ += std::min(Time::unscaledDeltaTime(), kLongestStep);
  ShowDuePicture();
  if (!sound_) return;
  sound_->SetGain(Clamp01(volume));
  sound_->Play();
  sound_->Refill();
}

void VideoPlayer::ShowDuePicture() {
  std::optional<VideoDecoder::Picture> picture = decoder_->TakePicture(time_);
  if (!picture) return;
  frame_ = picture->number;
  // Later pictures go into the same texture, so references handed out earlier stay good.
  if (texture_) return texture_->SetImage(std::move(picture->image));
  texture_ = New<Texture2D>(std::move(picture->image));
  texture_->SetName(name());
  texture_->SetWrapMode(TextureWrapMode::Clamp);
}

void VideoPlayer::ReachEnd() {
  time_ = length_;
  isLooping ? Open() : Close();
  wantsToPlay_ = isLooping;
  // Raised last, so that a handler calling Play or Stop has the final word.
  loopPointReached(this);
}

void VideoPlayer::Abort(const std::string& reason) {
  // Comes before failed_ and the event, so the handler meets a stopped player. The reason belongs
  // to the status copy in Update and outlives the decoder.
  Stop();
  failed_ = true;
  Log::Error("The video \"{}\" cannot be played: {}", url_, reason);
  errorReceived(this, reason);
}

}  // namespace kelt
