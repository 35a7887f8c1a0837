/*
 * Covers voice messages and video playback as a game script uses them. The voice tests feed
 * made-up sound to a substitute microphone, send the recording to a local sample server and fetch
 * it back by its id; results arrive through Lua callbacks that are queued in `heard` and read one
 * at a time. A script has to set its callbacks, call `Init` and then log in before the other calls
 * do their work. The video tests play small generated files and tell them apart by the colour of
 * the last picture.
 */
#include "assets/asset_const.h"
#include "platform/gfx/textures/texture_2d.h"
#include "platform/media/video/video_player.h"
#include "platform/media/voice/microphone.h"
#include "platform/media/voice/voice_service.h"
#include "support/pixels.h"
#include "support/sample_server.h"
#include "support/sounds.h"
#include "support/video_file.h"
#include "ui/media/video_player_setting.h"
#include "ui/media/voice_interface.h"
#include "ui_fixture.h"

namespace kelt::test {
namespace {

// Hands its samples over once: `Take` leaves `speech` empty, so a sound is heard by a single
// recording.
struct Speaker final : Microphone {
  std::vector<int16_t> Take() override { return std::exchange(speech, {}); }
  std::vector<int16_t> speech;
};

class VoiceTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // Has to be in place before a login; the address is written with the udp scheme but leads to
    // the store's http port.
    config->platformData().TalvoxUrl = fmt::format("udp://127.0.0.1:{}", store.port("http"));
    VoiceService::instance()->UseMicrophone(speaker);
    // A callback appends its kind and last argument to `heard` and leaves all its arguments in
    // `last`. `table.pack` keeps the count in `n`, which holds even when some arguments are nil.
    // The next callback overwrites `last`, so it has to be read before another one can arrive.
    Run(R"(voice = VoiceInterface.GetIns()
           heard = {}
           local function Note(kind)
             return function(...)
               last = table.pack(...)
               table.insert(heard, kind .. " " .. tostring(last[last.n]))
             end
           end
           voice:SetLuaCallback(Note("upload"), Note("text"), Note("play"))
           voice:Init("game", "secret"))");
  }

  /// The kind of the next callback, and its last argument.
  std::string Next(double frameSeconds = 0) {
    // Takes the oldest entry, so callbacks that came in one frame are still read in order. Frames
    // of 0 seconds let replies come in without moving game time on.
    EXPECT_TRUE(Await("#heard > 0", "true", frameSeconds));
    return Show("table.remove(heard, 1)");
  }

  /// Records and uploads a tone, and returns its id.
  std::string Send(float hertz, float seconds) {
    Step();
    Run("path = voice:RecordStart()");
    // The sound is put in after `RecordStart` and collected when the recording stops.
    speaker->speech = Tone(hertz, seconds, Microphone::kRate);
    Run("recorded = voice:RecordStop() voice:UnloadVoice(recorded[1])");
    // Drops the queued "upload" entry; the id is then read from `last`, which still holds that
    // callback's arguments.
    Next();
    return Show("last[2]");
  }

  // The key has to match the one that `SetUp` passes to `Init`, or the login is refused.
  SampleServer store{{"--voice-key", "secret"}};
  std::shared_ptr<Speaker> speaker = std::make_shared<Speaker>();
};

TEST_F(VoiceTest, AMessageGoesFromOnePlayerToAnother) {
  EXPECT_EQ(Show("voice:Login('ada', 1, 60)"), "0");
  SetGlobal("id", Send(400, 3.249f));
  // The recording comes back as its path and its length in seconds, with 3.249 given as 3.25.
  EXPECT_EQ(Show("recorded[1] == path, last[1] == path, recorded[2]"), "true true 3.25");
  EXPECT_THAT(paths::FileName(Show("path")), testing::MatchesRegex("1[0-9]{17}\\.amr"));

  // The other player has nothing but the id.
  files::RemoveAll(VoiceInterface::cachePath());
  MixCapture mix;
  EXPECT_EQ(Show("voice:ReLogin('bob', 2, 60), voice:PlayVoice(id)"), "0 true");
  // Waits until the download lies in the cache, so that the ten frames after it are spent on
  // playing.
  ASSERT_TRUE(StepUntil([] { return !files::ListFiles(VoiceInterface::cachePath()).empty(); }, 0));
  Step(10);
  EXPECT_GT(mix.Amplitude(400), 0.05f);
  for (const bool paused : {true, false}) {
    Application::SetPaused(paused);
    // Lets sound that was mixed before the switch run out, so that the capture holds just what
    // belongs to the new state.
    Step(2);
    mix.Clear();
    Step(3);
    EXPECT_EQ(mix.Peak() == 0, paused);
  }
  EXPECT_EQ(Next(0.1), "play true");

  // A tone has no words, but the store answers all the same.
  Run("voice:TranslateVoice(id)");
  Next();
  EXPECT_EQ(Show("last[1]"), "true");
  // From the cache: the store is out of reach now.
  config->platformData().TalvoxUrl = "udp://127.0.0.1:1";
  Run("voice:ReLogin('bob', 1, 60) voice:PlayVoice(id)");
  EXPECT_EQ(Next(0.1), "play true");
}

TEST_F(VoiceTest, TheStoreHearsTheWordsOfAMessage) {
  Run("voice:Login('ada', 1, 60)");
  Step();
  Run("path = voice:RecordStart()");
  speaker->speech = Speech("hello how are you", Microphone::kRate);
  Run("recorded = voice:RecordStop() voice:UnloadVoice(recorded[1])");
  Next();
  SetGlobal("id", Show("last[2]"));
  Run("voice:TranslateVoice(id)");
  Next();
  EXPECT_EQ(Show("last[1], last[2] == id"), "true true");
  // Recognition need not return the whole sentence, so a part of it is enough.
  EXPECT_THAT(Show("last[3]"), testing::HasSubstr("are you"));
}

// The second request replaces the first, which still gets its callback, with false. The two tones
// differ so that the mix shows which message was played.
TEST_F(VoiceTest, OnlyTheMessageAskedForLastPlays) {
  Run("voice:Login('ada', 1, 60)");
  SetGlobal("first", Send(400, 1));
  SetGlobal("second", Send(800, 1));
  MixCapture mix;
  Run("voice:PlayVoice(first) voice:PlayVoice(second)");
  EXPECT_EQ(Next(), "play false");
  EXPECT_EQ(Next(0.002), "play true");
  EXPECT_GT(mix.Amplitude(800), 10 * mix.Amplitude(400));
}

TEST_F(VoiceTest, AnIdFromAnotherPlayerStaysInsideTheCache) {
  const std::string outside = VoiceInterface::cachePath() + "../x";
  Run("voice:Login('ada', 1, 60)");
  Send(400, 0.2f);
  // A recording that could be played is placed just outside the cache, where "../x" would lead if
  // the id were used as a path. Because it is playable, "play false" shows that it was not
  // reached.
  files::Copy(Show("path"), outside);
  // Covers both kinds of separator, the parent folder itself, an absolute path, an empty id and
  // one too long for a file name. The empty id is turned down by the call itself; the others are
  // accepted and fail through the callback.
  for (const std::string& id : std::vector<std::string>{"../x", "..\\x", "..", outside, "", std::string(5000, 'a')}) {
    SetGlobal("id", id);
    EXPECT_EQ(Show("voice:PlayVoice(id)"), id.empty() ? "false" : "true");
    EXPECT_EQ(Next(), "play false") << id;
  }
  EXPECT_TRUE(files::IsFile(outside));
  // The one file is the sender's own recording, so none of the ids has left anything behind.
  EXPECT_EQ(files::ListFiles(VoiceInterface::cachePath()).size(), 1);
}

TEST_F(VoiceTest, AFailedDownloadLeavesNoFileToBePlayedLater) {
  Run("voice:Login('ada', 1, 60) voice:PlayVoice('lost')");
  // Stands in for the beginning of a download. A cached file is found by its id, so if it stayed,
  // the next request for 'lost' would take it for the message.
  files::WriteWhole(VoiceInterface::cachePath() + "lost", "#!AM");
  EXPECT_EQ(Next(), "play false");
  EXPECT_THAT(files::ListFiles(VoiceInterface::cachePath()), IsEmpty());
}

TEST_F(VoiceTest, NothingWorksUntilALoginHasSucceeded) {
  EXPECT_EQ(Show("voice:RecordStart(), voice:RecordStop(), voice:PlayVoice('a'), voice:PlayVoiceFile('a'), "
                 "voice:StopPlayVoice(), voice:SetSpeakerVolume(1)"),
            "nil nil false false false false");
  Run("voice:UnloadVoice('a') voice:TranslateVoice('a')");
  // Six calls above and two here make eight lines. They are not logged as errors, or `TearDown`
  // would fail the test.
  EXPECT_EQ(log.Count(" error :  voiceEngine is null"), 8);
  BehaveAs(Platform::Web);
  EXPECT_EQ(Show("voice:Login('ada', 1, 60)"), "-1000");
  BehaveAs(Platform::Windows);

  // A refused login still leaves an engine behind, so from here calls answer with a code such as
  // 4099 instead of nil.
  EXPECT_EQ(Show("voice:Login('', 1, 60), voice:RecordStart()"), "4097 4099");
  Run("voice:UnloadVoice('a')");
  EXPECT_EQ(Next(), "upload 4099");
  // `Init` may be called again: the wrong key is refused some frames after `Login`, and a further
  // `Init` with the right one recovers.
  Run("voice:Init('game', 'wrong') voice:Login('ada', 1, 60)");
  ASSERT_TRUE(StepUntil([&] { return log.Contains("OnApplyMessageKeyComplete error : MessageKeyRefused"); }, 0));
  Run("voice:Init('game', 'secret') voice:Login('ada', 1, 60)");
  ASSERT_TRUE(StepUntil([&] { return log.Contains("OnApplyMessageKeyComplete ok  "); }, 0));
  // Once logged in, even an empty name gets 0. The second `RecordStart` gives nil because the
  // first recording is still running.
  EXPECT_EQ(Show("voice:Login('', 1, 60), voice:RecordStart() ~= nil, voice:RecordStart()"), "0 true nil");
}

class VideoTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    video = SceneObject::Create()->AddComponent<VideoPlayerSetting>();
    SetGlobal("video", video);
    // Counts its calls, so that a callback that came twice would show, and keeps the player's time
    // and failure flag for the checks.
    Run("function Finish(player) ends = (ends or 0) + 1 length, failed = player.time, player.failed end");
  }

  /// The colour that the video ends with.
  Color PlayToEnd(const std::string& arguments) {
    // Clears the counter first, so that "1" means the end of this very playback. The player's
    // texture still shows the last picture afterwards.
    Run("ends = nil video:PlayVideo(" + arguments + ")");
    EXPECT_TRUE(Await("ends", "1", 0.01));
    return video->_videoPlayer->texture()->GetPixel(25, 40);
  }

  Ref<VideoPlayerSetting> video;
};

// Each step adds a file of another colour while the earlier ones stay, which shows the order of
// precedence: a path given by the caller, then the cache, then the files shipped with the app. An
// empty path counts as none.
TEST_F(VideoTest, TheCachedVideoWinsAndLuaHearsOfItsEnd) {
  files::WriteWhole(AssetConst::localStreamURI + "video/intro.mp4", VideoFile({Color::Red()}));
  EXPECT_THAT(PlayToEnd("'intro.mp4', Finish, ''"), IsColor(Color::Red(), 0.1f));
  files::WriteWhole(AssetConst::localCacheURI + "video/intro.mp4",
                    VideoFile({Color::Red(), Color::Red(), Color::Green()}));
  EXPECT_THAT(PlayToEnd("'intro.mp4', Finish"), IsColor(Color::Green(), 0.1f));
  // Three pictures last about 0.75 seconds, a quarter of a second each.
  EXPECT_NEAR(Eval<double>("length"), 0.75, 0.1);
  SetGlobal("own", folder.Write("own.mp4", VideoFile({Color::Blue()})));
  EXPECT_THAT(PlayToEnd("'intro.mp4', Finish, own"), IsColor(Color::Blue(), 0.1f));

  // Plays the last video again with the same callback, which raises the count to 2.
  Run("video:_PlayVideo()");
  EXPECT_TRUE(Await("ends", "2", 0.01));
  Run("video:PlayVideo('intro.mp4', 'no function')");
  // With no function to call, `ends` cannot tell the end, so the player itself is watched.
  EXPECT_TRUE(StepUntil([&] { return video->_videoPlayer->time() > 0.7 && !video->_videoPlayer->isPlaying(); }, 0.01));
  EXPECT_EQ(Show("ends"), "2");
}

// A failure is reported through the same callback as a normal end, with `failed` set, so a script
// that waits for the end is not left hanging. The one error names the file.
TEST_F(VideoTest, AVideoThatCannotBePlayedEndsAtOnce) {
  Run("video:PlayVideo('missing.mp4', Finish)");
  EXPECT_TRUE(Await("ends, failed", "1 true"));
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("video/missing.mp4")));
}

}  // namespace
}  // namespace kelt::test
