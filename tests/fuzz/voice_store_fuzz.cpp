// What the voice store answers, from a real server on loopback: the message key, the id of an upload, a downloaded
// message, which is stored and measured, and a transcription.
//
// Its seeds alone reach (libFuzzer's -print_coverage=1) VoiceStoreClient::PollKey and Advance with OutcomeOf, the
// reading of the replies' members in VoiceService, its upload, download and transcription answers, amr::Seconds and
// amr::Decode.

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "fuzz/fuzz_target.h"
#include "fuzz/loopback_server.h"
#include "platform/base/files.h"
#include "platform/media/voice/amr.h"
#include "platform/media/voice/voice_service.h"
#include "platform/world/frame_loop.h"

namespace kelt::fuzz {

namespace {

constexpr int kTimeout = 15000;
constexpr int kStatuses[] = {200, 201, 204, 206, 300, 301, 302, 304, 400, 401, 403, 404, 500};

std::unique_ptr<LoopbackServer> server;
std::unique_ptr<VoiceService> voice;
std::string folder;
bool answered = false;

/// The whole reply, head included, or a status and a body that the server frames.
Bytes TakeReply(FuzzInput& input) {
  constexpr uint8_t kWhole = 0x80;
  const uint8_t form = input.Byte();
  const ByteSpan bytes = input.TakeSized();
  if (form & kWhole) return ToBytes(bytes);
  return HttpReply(kStatuses[form % std::size(kStatuses)], bytes);
}

void AwaitAnswer() {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!answered) {
    if (std::chrono::steady_clock::now() > deadline) {
      std::fprintf(stderr, "The voice store's call was never answered\n");
      std::abort();
    }
    FrameLoop::Step();
    voice->Poll();
  }
}

void Call(FuzzInput& input) {
  const size_t which = input.Pick(4);
  const std::string id(input.TakeText());
  const Bytes key = TakeReply(input);
  const Bytes reply = TakeReply(input);
  server->Answer([=](const std::string& target) { return target == "/voice/key" ? key : reply; });

  // A new account forgets the key, so each call asks for it first.
  voice->SetAppInfo("fuzz", "secret", "player");
  answered = false;
  const std::string message = paths::Join(folder, "message.amr");
  switch (which) {
    case 0:
      voice->ApplyMessageKey(kTimeout);
      break;
    case 1:
      files::WriteWhole(message, input.Rest());
      voice->UploadRecordedFile(message, kTimeout);
      break;
    case 2:
      if (voice->DownloadRecordedFile(id.empty() ? "m" : id, message, kTimeout) != 0) return;
      break;
    default:
      if (voice->SpeechToText(id.empty() ? "m" : id, 0, kTimeout) != 0) return;
      break;
  }
  AwaitAnswer();
  if (files::IsFile(message)) {
    (void)voice->GetFileSeconds(message);
    (void)amr::Decode(files::ReadBytes(message));
    files::Remove(message);
  }
}

}  // namespace

void Setup() {
  ConfigureApplication();
  folder = EmptyFolder("voice");
  server = std::make_unique<LoopbackServer>();
  voice = std::make_unique<VoiceService>();
  voice->SetAppInfo("fuzz", "secret", "player");
  voice->SetServerInfo(server->address(), "");
  voice->Init();
  voice->SetMode(VoiceMode::Messages);
  const auto answer = [](auto&&...) { answered = true; };
  voice->messageKeyApplied.Add(answer);
  voice->uploadDone.Add(answer);
  voice->downloadDone.Add(answer);
  voice->speechToTextDone.Add(answer);
}

void Run(FuzzInput& input) {
  Call(input);
  RequireConfined({"voice"});
}

std::vector<Bytes> MakeSeeds() {
  const std::string key = R"({"key":"k-1"})";
  // One frame of 20 ms of the lowest mode, after the file's magic.
  Bytes amr = ToBytes(std::string_view("#!AMR\n"));
  amr.push_back(0x04);
  amr.resize(amr.size() + 12, 0x55);
  const std::string wholeKey = "HTTP/1.1 200 OK\r\nContent-Length: 13\r\n\r\n" + key;
  return {SeedBuilder(0).Sized("").Byte(0).Sized(key).Byte(0).Sized("").Build(),
          SeedBuilder(1).Sized("").Byte(0).Sized(key).Byte(1).Sized(R"({"id":"m-7"})").Raw(amr).Build(),
          SeedBuilder(2).Sized("m-7").Byte(0).Sized(key).Byte(0).Sized(amr).Build(),
          SeedBuilder(3).Sized("m-7").Byte(0).Sized(key).Byte(0).Sized(R"({"text":"hello"})").Build(),
          SeedBuilder(3).Sized("m-7").Byte(0).Sized(key).Byte(9).Sized("").Build(),
          SeedBuilder(2).Sized("m-7").Byte(0x80).Sized(wholeKey).Byte(5).Sized(amr).Build()};
}

}  // namespace kelt::fuzz
