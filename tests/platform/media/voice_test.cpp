/*
 * Tests voice messages from recording through upload, download and playback to speech recognition.
 * Player wraps a VoiceService with a made-up microphone and gathers its notices, which arrive when
 * the service is polled. One group talks to the sample store over real HTTP. Another uses an
 * HttpServer with scripted answers to stage refusals, stalls and expired keys, while timeouts
 * follow the simulated clock.
 */
#include <gmock/gmock.h>
#include <httplib.h>

#include <thread>

#include "platform/base/crypto.h"
#include "platform/base/files.h"
#include "platform/base/time.h"
#include "platform/media/voice/microphone.h"
#include "platform/media/voice/voice_service.h"
#include "server/voice_store.h"
#include "support/http_server.h"
#include "support/sounds.h"
#include "support/temp_dir.h"
#include "support/world_test.h"

namespace kelt::test {
namespace {

using testing::ElementsAre;

// In milliseconds, so 15 seconds.
constexpr int kTimeout = 15'000;

struct Speaker final : Microphone {
  // Hands the samples over and leaves none behind, so each is recorded or dropped once.
  std::vector<int16_t> Take() override { return std::exchange(speech, {}); }
  std::vector<int16_t> speech;
};

class SampleStore {
 public:
  SampleStore() {
    store_.AddRoutes(server_);
    // Each connection closes after one answer, so no idle one holds up the server when it stops.
    server_.set_keep_alive_max_count(1);
    // Binding comes before the thread starts, so the port is known by the time a test asks for the
    // address.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::jthread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::yield();
  }
  // Members are destroyed last to first, so the thread is joined while the server and the store
  // still exist. Without the stop, that join would wait forever.
  ~SampleStore() { server_.stop(); }

  // The store speaks HTTP, yet the address says udp, so the client has to accept that scheme and
  // talk HTTP all the same.
  std::string address() const { return "udp://127.0.0.1:" + std::to_string(port_); }

 private:
  sample::VoiceStore store_{"secret"};
  httplib::Server server_;
  int port_;
  std::jthread thread_;
};

/// A logged-in client that notes its notices.
struct Player {
  Player(const std::string& address, const std::string& appKey = "secret") {
    // The handlers below keep `this`, so a Player has to stay where it was created.
    voice.UseMicrophone(speaker);
    voice.messageKeyApplied.Add([this](VoiceCode code) { codes.push_back(code); });
    voice.playbackDone.Add([this](VoiceCode code, auto&) { codes.push_back(code); });
    for (auto* notice : {&voice.uploadDone, &voice.downloadDone, &voice.speechToTextDone}) {
      notice->Add([this](VoiceCode code, auto&, const std::string& last) {
        // The last argument is the file's id after an upload or a download, and the recognized
        // words after speech to text.
        codes.push_back(code);
        text = last;
      });
    }
    EXPECT_EQ(voice.SetAppInfo("game", appKey, "player") + voice.SetServerInfo(address, ""), 0);
    EXPECT_EQ(voice.Init(), 0);
    EXPECT_EQ(voice.SetMode(VoiceMode::Messages), 0);
  }

  std::string Record(float seconds) {
    const std::string path = folder / "own.amr";
    EXPECT_EQ(voice.StartRecording(path), 0);
    // The whole tone is handed over at once and no frame runs before the stop, so StopRecording
    // has to take what the microphone still holds.
    speaker->speech = Tone(400, seconds, Microphone::kRate);
    EXPECT_EQ(voice.StopRecording(), 0);
    return path;
  }

  /// Polls until a notice comes, while each frame takes `seconds`.
  VoiceCode Next(float seconds = 0) {
    const auto noticed = [&] {
      voice.Poll();
      return !codes.empty();
    };
    EXPECT_TRUE(WorldTest::StepUntil(noticed, seconds));
    // Takes the oldest notice and leaves later ones for the next call. If none came, at() throws
    // and ends the test.
    const VoiceCode code = codes.at(0);
    codes.erase(codes.begin());
    return code;
  }

  TempDir folder;
  std::shared_ptr<Speaker> speaker = std::make_shared<Speaker>();
  VoiceService voice;
  std::vector<VoiceCode> codes;
  std::string text;
};

using VoiceTest = WorldTest;

TEST_F(VoiceTest, AMessageRecordedByOneClientIsHeardByAnother) {
  const SampleStore store;
  Player ann(store.address()), bob(store.address());
  ASSERT_EQ(ann.voice.ApplyMessageKey(kTimeout), 0);
  ASSERT_EQ(ann.voice.UploadRecordedFile(ann.Record(1), kTimeout), 0);
  // Compared as numbers, so a change to the values of VoiceCode fails here even if the names stay.
  // The key was asked for first, so its notice comes before the upload's.
  EXPECT_EQ(static_cast<int>(ann.Next()), 12289);
  ASSERT_EQ(static_cast<int>(ann.Next()), 12293);

  const std::string path = bob.folder / ann.text;
  ASSERT_EQ(bob.voice.DownloadRecordedFile(ann.text, path, kTimeout), 0);
  ASSERT_EQ(static_cast<int>(bob.Next()), 12295);
  EXPECT_EQ(bob.text, ann.text);
  EXPECT_EQ(bob.voice.GetFileSeconds(path), 1);

  const MixCapture mix;
  ASSERT_EQ(bob.voice.PlayRecordedFile(path), 0);
  EXPECT_EQ(static_cast<int>(bob.Next(0.1f)), 12297);
  // One second of sound in frames of a tenth ends after 10 to 12 frames, so the mix may hold
  // between 0.99 and 1.21 seconds.
  EXPECT_NEAR(mix.left().size() / 44100.0, 1.1, 0.11);
  EXPECT_GT(mix.Amplitude(400), 0.1f);
  EXPECT_LT(mix.Amplitude(700), 0.01f);

  // A tone has no words, but the store hears it out.
  ASSERT_EQ(bob.voice.SpeechToText(ann.text, 0, kTimeout), 0);
  EXPECT_EQ(bob.Next(), VoiceCode::SpeechToTextDone);
}

TEST_F(VoiceTest, TheStoreRefusesAWrongKeyAndUnknownIds) {
  const SampleStore store;
  Player stranger(store.address(), "guess"), ann(store.address());
  stranger.voice.ApplyMessageKey(kTimeout);
  EXPECT_EQ(stranger.Next(), VoiceCode::MessageKeyRefused);
  stranger.voice.UploadRecordedFile(stranger.Record(1), kTimeout);
  EXPECT_EQ(stranger.Next(), VoiceCode::UploadFailed);

  // An unknown id, two that would lead out of the store's folder or address, and one whose space
  // and line break would split the request.
  for (const char* id : {"abc123", "..", "../key", "a b\r\n"}) {
    ann.voice.DownloadRecordedFile(id, ann.folder / "message", kTimeout);
    EXPECT_EQ(ann.Next(), VoiceCode::DownloadFailed) << id;
  }
  // A refused download must not leave even an empty file behind.
  EXPECT_THAT(files::ListFiles(ann.folder.path()), ElementsAre());
}

TEST_F(VoiceTest, RecordsAmrFramesAndLeavesOutWhatIsSaidWhilePaused) {
  Player ann("http://unused");
  // The folder "cache" does not exist yet, so recording has to create it.
  const std::string path = ann.folder / "cache/a.amr";
  ASSERT_EQ(ann.voice.StartRecording(path), 0);
  EXPECT_EQ(ann.voice.StartRecording(path), static_cast<int>(VoiceError::Recording));
  ann.speaker->speech = Tone(400, 3.249f, Microphone::kRate);
  // Pause must first take the 3.249 seconds spoken so far. Resume must then throw away the 5
  // seconds that gathered meanwhile, or they would end up in the file.
  ann.voice.Pause();
  ann.speaker->speech = Tone(400, 5, Microphone::kRate);
  ann.voice.Resume();
  ASSERT_EQ(ann.voice.StopRecording(), 0);

  // The file's frames add up to 163 * 0.02 = 3.26 seconds, so for its own recording the service
  // gives the spoken length and does not count frames.
  EXPECT_FLOAT_EQ(ann.voice.GetFileSeconds(path), 3.249f);
  const std::string file = files::ReadText(path);
  EXPECT_TRUE(file.starts_with("#!AMR\n\x3c"));
  // A frame covers 20 milliseconds in 32 bytes. 3.249 / 0.02 = 162.45, so the last frame is filled
  // up to make 163, after the 6 bytes of "#!AMR\n".
  EXPECT_EQ(file.size(), 6 + 163 * 32);

  ann.voice.UseMicrophone(nullptr);
  EXPECT_EQ(ann.voice.StartRecording(path), static_cast<int>(VoiceError::NoMicrophone));
  ann.voice.SetMode(VoiceMode::RealTime);
  EXPECT_EQ(ann.voice.PlayRecordedFile(path), static_cast<int>(VoiceError::WrongMode));
}

TEST_F(VoiceTest, BadFilesFailInThePollAndNeverLeaveTheMachine) {
  HttpServer server;
  Player ann(server.Url());
  // A correct start, but 14 bytes where a frame needs 32.
  const std::string cut = ann.folder.Write("cut.amr", "#!AMR\n\x3c half a frame");
  for (const std::string& path : {cut, ann.folder.Write("notes.txt", "private"), ann.folder / "missing"}) {
    ann.voice.PlayRecordedFile(path);
    ann.voice.UploadRecordedFile(path, kTimeout);
    Step();
    // The calls and the frame report nothing. Both failures wait for the poll and come in the
    // order of the calls.
    EXPECT_THAT(ann.codes, ElementsAre());
    ann.voice.Poll();
    EXPECT_THAT(std::exchange(ann.codes, {}), ElementsAre(VoiceCode::PlaybackFailed, VoiceCode::UploadFailed));
  }
  // Three files with two failures each. No request reached the server, not even one for a key, so
  // files are checked before any contact.
  EXPECT_EQ(log.errors().size(), 6);
  EXPECT_THAT(server.requests(), testing::IsEmpty());
}

TEST_F(VoiceTest, SignsInAgainWhenTheStoreHasForgottenItsKey) {
  HttpServer server;
  // Gives k1, then k2 and so on. The counter is atomic because requests are served on other
  // threads, and shared because the handler has to be copyable.
  server.Route("/voice/key", [keys = std::make_shared<std::atomic<int>>()](const ServedRequest&) {
    return Reply{.body = R"({"key": "k)" + std::to_string(++*keys) + "\"}"};
  });
  server.Route("/voice/messages/7/text", [](const ServedRequest& request) {
    // The first key, k1, is refused with 401, so the client has to fetch k2 and ask again.
    return request.header("authorization") == "Bearer k2" ? Reply{.body = R"({"text": "hello"})"} : Reply{401};
  });
  Player ann(server.Url());
  ann.voice.SpeechToText("7", 0, kTimeout);
  // The first notice is already the result, so neither the sign-in nor the refusal is reported.
  EXPECT_EQ(static_cast<int>(ann.Next()), 16385);
  EXPECT_EQ(ann.text, "hello");

  const ServedRequest login = server.requests("/voice/key").at(0);
  // The key is proved by a hash over the game, the player, the time and the secret, and the secret
  // itself is not sent.
  EXPECT_EQ(login.field("sign"), crypto::Md5Hex("game\nplayer\n" + login.field("time") + "\nsecret"));
  EXPECT_THAT(login.body, testing::Not(testing::HasSubstr("secret")));
}

TEST_F(VoiceTest, ASilentOrConfusedStoreEndsEachCallOnce) {
  HttpServer server;
  server.Serve("/voice/key", R"({"key": "k"})");
  server.Serve("/voice/messages/page", "<html>Please log in to the hotel's network</html>");
  server.Route("/voice/messages/slow", Reply{.stallBeforeHead = true});
  Player ann(server.Url());
  ann.voice.DownloadRecordedFile("page", ann.folder / "page", kTimeout);
  // The answer arrives without an HTTP error, so the client has to look at the content to see that
  // it is no recording.
  EXPECT_EQ(ann.Next(), VoiceCode::DownloadFailed);
  EXPECT_FALSE(files::Exists(ann.folder / "page"));

  ann.voice.DownloadRecordedFile("slow", ann.folder / "slow", kTimeout);
  ann.voice.Poll();
  // The request must have arrived before the clock jumps, so that it is the wait for the answer
  // that runs out.
  ASSERT_TRUE(StepUntil([&] { return !server.requests("/voice/messages/slow").empty(); }));
  Time::Advance(16);
  // The second poll would reveal a notice given twice.
  for (int i = 0; i < 2; ++i) ann.voice.Poll();
  EXPECT_THAT(ann.codes, ElementsAre(VoiceCode::DownloadFailed));
}

TEST_F(VoiceTest, ACallGivesAStoreThatThinksLongAllTheTimeItWasGiven) {
  HttpServer server;
  server.Serve("/voice/key", R"({"key": "k"})");
  server.Route("/voice/messages/7/text", Reply{.stallBeforeHead = true});
  Player ann(server.Url());
  ann.voice.SpeechToText("7", 0, 90'000);
  ASSERT_TRUE(StepUntil([&] {
    ann.voice.Poll();
    return !server.requests("/voice/messages/7/text").empty();
  }));
  // Eight steps of 10 seconds make 80, within the 90 allowed. The 11 after them pass the limit, so
  // the call's own timeout decides and no shorter one of the connection.
  for (int second = 0; second < 80; second += 10) {
    Step(1, 10);
    ann.voice.Poll();
  }
  EXPECT_THAT(ann.codes, testing::IsEmpty());
  Step(1, 11);
  ann.voice.Poll();
  EXPECT_THAT(ann.codes, ElementsAre(VoiceCode::SpeechToTextTimedOut));
}

TEST_F(VoiceTest, PlaybackFollowsTheSpeakerVolumeAndHasNoNoticeWhenStopped) {
  Player ann("http://unused");
  const std::string path = ann.Record(2);
  const auto loudness = [&](int volume) {
    const MixCapture mix;
    ann.voice.SetSpeakerVolume(volume);
    ann.voice.PlayRecordedFile(path);
    Step(1, 0.25);
    ann.voice.StopPlayFile();
    ann.voice.Poll();
    return mix.Peak();
  };
  // Volume is proportional and may exceed 100: 150 / 50 = 3. Each call stops the 2-second message
  // after a quarter second, and the polls must bring no notice.
  EXPECT_NEAR(loudness(150) / loudness(50), 3, 0.05);
  EXPECT_EQ(loudness(0), 0);
  EXPECT_THAT(ann.codes, ElementsAre());
}

}  // namespace
}  // namespace kelt::test
