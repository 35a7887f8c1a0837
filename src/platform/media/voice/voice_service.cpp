/*
 * Runs voice messages on top of a recorder, an audio channel and a store client. A call checks its
 * preconditions first and returns a refusal at once. What it accepts may end later in an event
 * raised from `Poll`: through the store's answer, through `notices_` for a failure that is known
 * early, or through the end of a playback. The account has to be set before `Init`, and a mode
 * other than the initial real-time one after it, before messages are allowed. Recording and
 * playback share `paused_`.
 */
#include "platform/media/voice/voice_service.h"

#include "platform/base/application.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/json.h"
#include "platform/media/audio/audio_channel.h"
#include "platform/media/audio/sample_buffer.h"
#include "platform/media/voice/amr.h"
#include "platform/media/voice/voice_recorder.h"
#include "platform/media/voice/voice_store_client.h"

namespace kelt {
namespace {

using Outcome = VoiceStoreClient::Outcome;

constexpr int kOk = 0;
constexpr int kSpeechToTextCommand = 9004;
constexpr int kNormalVolume = 100;
constexpr int kHighestVolume = 200;

int Code(VoiceError error) { return static_cast<int>(error); }

float InSeconds(int milliseconds) { return static_cast<float>(milliseconds) / 1000; }

// Gives nothing unless the call is done, the body parses as JSON and the member is a string, so a
// malformed reply looks to the callers like a failed call.
std::optional<std::string> TextMember(Outcome outcome, const Bytes& body, std::string_view name) {
  const std::optional<Json> reply = outcome == Outcome::Done ? Json::TryParse(AsText(body)) : std::nullopt;
  if (!reply || !(*reply)[name].IsString()) return std::nullopt;
  return (*reply)[name].AsString();
}

VoiceCode KeyCode(Outcome outcome) {
  if (outcome == Outcome::Done) return VoiceCode::MessageKeyApplied;
  if (outcome == Outcome::TimedOut) return VoiceCode::MessageKeyTimedOut;
  return outcome == Outcome::Refused ? VoiceCode::MessageKeyRefused : VoiceCode::MessageKeyFailed;
}

// Turns a thrown `Error` into a log line and false, so that a bad file ends in a code or a notice.
// Other exception types pass through.
template <class Action>
bool Attempt(std::string_view doing, const std::string& path, Action action) {
  try {
    action();
    return true;
  } catch (const Error& error) {
    Log::Error("Cannot {} the voice message \"{}\": {}", doing, path, error.what());
    return false;
  }
}

}  // namespace

VoiceService* VoiceService::instance() {
  // Never destroyed: at exit, the network and the mixer that it holds on to may be gone already.
  static VoiceService* const service = new VoiceService();
  return Application::platform() == Platform::Web ? nullptr : service;
}

VoiceService::VoiceService() : store_(std::make_unique<VoiceStoreClient>()) {}
VoiceService::~VoiceService() = default;

int VoiceService::SetAppInfo(std::string appId, std::string appKey, std::string userId) {
  if (appId.empty() || appKey.empty() || userId.empty()) return Code(VoiceError::InvalidArgument);
  store_->SetAccount({std::move(appId), std::move(appKey), std::move(userId)});
  return kOk;
}

int VoiceService::SetServerInfo(const std::string& address, const std::string& fallbackAddress) {
  return store_->SetAddress(address.empty() ? fallbackAddress : address) ? kOk : Code(VoiceError::InvalidArgument);
}

int VoiceService::Init() {
  // Only the account is checked. Without a server address, transfers are still accepted, and end
  // without success in `Poll`.
  initialised_ = store_->hasAccount();
  return initialised_ ? kOk : Code(VoiceError::NeedAppInfo);
}

int VoiceService::Invoke(int command, int, int) {
  if (!initialised_) return Code(VoiceError::NeedInit);
  return command == kSpeechToTextCommand ? kOk : Code(VoiceError::InvalidArgument);
}

int VoiceService::SetMode(VoiceMode mode) {
  if (!initialised_) return Code(VoiceError::NeedInit);
  mode_ = mode;
  return kOk;
}

int VoiceService::ApplyMessageKey(int timeout) {
  // `None` is 0, so any other number is a refusal and can be returned as it is.
  if (const int refusal = Code(CheckTransfer(timeout))) return refusal;
  store_->LogIn(InSeconds(timeout), [this](Outcome outcome, const Bytes&) { messageKeyApplied(KeyCode(outcome)); });
  return kOk;
}

int VoiceService::StartRecording(const std::string& path) {
  if (const int refusal = Code(CheckMessages())) return refusal;
  if (recorder_) return Code(VoiceError::Recording);
  if (path.empty()) return Code(VoiceError::InvalidArgument);
  // A microphone that was passed in is shared with the recorder; a device is opened anew for each
  // recording and released with it.
  std::shared_ptr<Microphone> microphone = microphone_ ? microphone_ : Microphone::OpenDevice();
  if (!microphone) return Code(VoiceError::NoMicrophone);
  recorder_ = std::make_unique<VoiceRecorder>(std::move(microphone), path);
  return kOk;
}

int VoiceService::StopRecording() {
  // Moved out first, so the recording is over even when saving fails, and a new one can start.
  const std::unique_ptr<VoiceRecorder> recorder = std::move(recorder_);
  if (!recorder) return Code(VoiceError::NotRecording);
  // Fetches what was heard since the last `Poll`, without which the end of the message would be
  // cut off.
  recorder->Listen(!paused_);
  if (!Attempt("save", recorder->path(), [&] { recorder->Save(); })) return Code(VoiceError::BadFile);
  recordedPath_ = recorder->path();
  recordedSeconds_ = recorder->seconds();
  return kOk;
}

float VoiceService::GetFileSeconds(const std::string& path) const {
  if (!files::IsFile(path)) return 0;
  // For 1000 samples this is 0.125 s, while the file's 7 frames of 160 samples would give 0.14 s.
  if (path == recordedPath_) return recordedSeconds_;
  float seconds = 0;
  Attempt("measure", path, [&] { seconds = amr::Seconds(files::ReadBytes(path)); });
  return seconds;
}

int VoiceService::UploadRecordedFile(const std::string& path, int timeout) {
  if (const int refusal = Code(CheckTransfer(timeout))) return refusal;
  // Serves both endings: the store's answer, and the notice for a file that never got queued. A
  // reply without a non-empty id counts as a failed upload.
  const auto report = [this, path](Outcome outcome, const Bytes& body) {
    const std::string id = TextMember(outcome, body, "id").value_or("");
    uploadDone(id.empty() ? VoiceCode::UploadFailed : VoiceCode::UploadDone, path, id);
  };
  const bool queued = Attempt("upload", path, [&] {
    Bytes message = files::ReadBytes(path);
    // Whatever the path, nothing but a voice message leaves the machine.
    if (amr::Seconds(message) == 0) Fail("it is empty");
    store_->Upload(std::move(message), InSeconds(timeout), report);
  });
  // The call was accepted, so a bad file is not refused here but reported from a later `Poll`,
  // like any other failed upload.
  if (!queued) notices_.push_back([report] { report(Outcome::Failed, {}); });
  return kOk;
}

int VoiceService::DownloadRecordedFile(const std::string& fileId, const std::string& path, int timeout) {
  if (const int refusal = Code(CheckTransfer(timeout))) return refusal;
  if (fileId.empty() || path.empty()) return Code(VoiceError::InvalidArgument);
  store_->Download(fileId, InSeconds(timeout), [this, fileId, path](Outcome outcome, const Bytes& body) {
    const auto save = [&] {
      // Checked before writing, so a body that is not a voice message never reaches `path`.
      if (amr::Seconds(body) == 0) Fail("it is empty");
      files::WriteWhole(path, body);
    };
    const bool saved = outcome == Outcome::Done && Attempt("save", path, save);
    downloadDone(saved ? VoiceCode::DownloadDone : VoiceCode::DownloadFailed, path, fileId);
  });
  return kOk;
}

int VoiceService::SpeechToText(const std::string& fileId, int language, int timeout) {
  if (const int refusal = Code(CheckTransfer(timeout))) return refusal;
  if (fileId.empty()) return Code(VoiceError::InvalidArgument);
  store_->Transcribe(fileId, language, InSeconds(timeout), [this, fileId](Outcome outcome, const Bytes& body) {
    // An empty text still counts as done; only a missing one is a failure.
    const std::optional<std::string> text = TextMember(outcome, body, "text");
    const auto failure = outcome == Outcome::TimedOut ? VoiceCode::SpeechToTextTimedOut : VoiceCode::SpeechToTextFailed;
    speechToTextDone(text ? VoiceCode::SpeechToTextDone : failure, fileId, text.value_or(""));
  });
  return kOk;
}

int VoiceService::PlayRecordedFile(const std::string& path) {
  if (const int refusal = Code(CheckMessages())) return refusal;
  // Ends the running playback before the new file is read, so even a file that cannot be played
  // replaces it.
  playback_ = nullptr;
  std::vector<int16_t> samples;
  if (!Attempt("play", path, [&] { samples = amr::Decode(files::ReadBytes(path)); }) || samples.empty()) {
    notices_.push_back([this, path] { playbackDone(VoiceCode::PlaybackFailed, path); });
    return kOk;
  }
  playback_ = std::make_unique<AudioChannel>(std::make_shared<SampleBuffer>(samples, 1, Microphone::kRate));
  playbackPath_ = path;
  playback_->SetGain(speakerGain_);
  // A playback that is started during a pause waits here until `Resume` plays it.
  if (!paused_) playback_->Play();
  return kOk;
}

int VoiceService::StopPlayFile() {
  playback_ = nullptr;
  return kOk;
}

int VoiceService::SetSpeakerVolume(int volume) {
  // Kept for later playbacks as well. 150 gives a gain of 1.5, 250 is held at 200 and gives 2, and
  // a negative volume gives silence.
  speakerGain_ = static_cast<float>(Clamp(volume, 0, kHighestVolume)) / kNormalVolume;
  if (playback_) playback_->SetGain(speakerGain_);
  return kOk;
}

int VoiceService::Pause() {
  // Has to come before the flag changes: what was heard until now belongs to the state that is
  // ending.
  if (recorder_) recorder_->Listen(!paused_);
  paused_ = true;
  if (playback_) playback_->Pause();
  return kOk;
}

int VoiceService::Resume() {
  // Still with the old flag, so that sound from the pause is thrown away instead of opening the
  // next stretch.
  if (recorder_) recorder_->Listen(!paused_);
  paused_ = false;
  if (playback_) playback_->Play();
  return kOk;
}

int VoiceService::Poll() {
  if (recorder_) recorder_->Listen(!paused_);
  // The list is emptied before the notices run. One that a listener adds, for example by playing a
  // damaged file, waits for the next `Poll` instead of changing the list that is being walked.
  for (const auto& notice : std::exchange(notices_, {})) notice();
  store_->Poll();
  PollPlayback();
  return kOk;
}

VoiceError VoiceService::CheckMessages() const {
  if (!initialised_) return VoiceError::NeedInit;
  return mode_ == VoiceMode::RealTime ? VoiceError::WrongMode : VoiceError::None;
}

VoiceError VoiceService::CheckTransfer(int timeout) const {
  // The time-out is judged first, so 0 or less is an invalid argument even before `Init`.
  return timeout > 0 ? CheckMessages() : VoiceError::InvalidArgument;
}

void VoiceService::PollPlayback() {
  if (!playback_ || !playback_->finished()) return;
  // Cleared before the event, so that a playback started by a listener is not wiped out
  // afterwards.
  playback_ = nullptr;
  // A copy, since a listener may start the next message.
  playbackDone(VoiceCode::PlaybackDone, std::string(playbackPath_));
}

}  // namespace kelt
