/*
 * Plays a small generated video and checks its pictures, sound and notices against the simulated
 * clock. The file has four pictures of a quarter second each, and most tests start the player
 * themselves and count loopPointReached in the shared `ends`. Decoding runs at its own pace, so
 * tests step frames until the expected state appears, often without moving the clock.
 */
#include <gmock/gmock.h>

#include "platform/gfx/textures/texture_2d.h"
#include "platform/media/video/video_player.h"
#include "platform/world/scene_object.h"
#include "support/pixels.h"
#include "support/sounds.h"
#include "support/video_file.h"
#include "support/world_test.h"

namespace kelt::test {
namespace {

class VideoTest : public WorldTest {
 protected:
  // The members below are set up first, so the file is already written and the player exists.
  VideoTest() {
    player->playOnCreate = false;
    player->loopPointReached.Add([this](const Ref<VideoPlayer>&) { ++ends; });
    player->SetUrl("file://" + path);
  }

  /// Moves the clock on, and then holds it until the decoder has caught up.
  void RunTo(int frame, float seconds) {
    Step(1, seconds);
    // Frames of zero length give the decoder real time while the video's time stands still, so a
    // slow machine cannot skip a picture.
    ASSERT_TRUE(StepUntil([&] { return player->frame() == frame; }, 0));
  }

  Color Shown(int y = 40) const { return player->texture()->GetPixel(25, y); }

  std::string path = folder.Write("intro.mp4", VideoFile({Color::Red(), Color::Green(), Color::Blue(), Color::Red()}));
  Ref<VideoPlayer> player = SceneObject::Create("screen")->AddComponent<VideoPlayer>();
  int ends = 0;
};

TEST_F(VideoTest, ShowsEachPictureInItsTimeWithSoundAndThenReportsTheEnd) {
  const MixCapture mix;
  player->Prepare();
  ASSERT_TRUE(StepUntil([&] { return player->isPrepared(); }, 0));
  // A prepared player shows its first picture, but time does not move it on and it makes no sound
  // until Play.
  Step(1, 0.3);
  EXPECT_THAT(Shown(), IsColor(Color::Red(), 0.05f));
  // The black part lies at one end of the picture, so a flipped one would show red here.
  EXPECT_THAT(Shown(2), IsColor(Color::Black(), 0.05f)) << "the right way up";
  EXPECT_DOUBLE_EQ(player->length(), 1);
  EXPECT_EQ(mix.Peak(), 0);

  const Ref<Texture2D> texture = player->texture();
  player->Play();
  RunTo(1, 0.3f);
  EXPECT_THAT(Shown(), IsColor(Color::Green(), 0.05f));
  player->Pause();
  // This time must not count. After it the video is at 0.6 seconds, in picture 2. Had the pause
  // counted, it would be at 0.9, in picture 3.
  Step(1, 0.3);
  player->Play();
  RunTo(2, 0.3f);
  EXPECT_THAT(Shown(), IsColor(Color::Blue(), 0.05f));
  RunTo(3, 0.3f);
  EXPECT_EQ(ends, 0);
  EXPECT_GT(mix.Peak(), 0.3f);

  ASSERT_TRUE(StepUntil([&] { return !player->isPlaying(); }));
  // One more frame after the end shows that the end is not reported again.
  Step(1, 0.3);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(player->texture(), texture);
}

TEST_F(VideoTest, LoopsUntilItsObjectIsDestroyed) {
  player->isLooping = true;
  player->Play();
  ASSERT_TRUE(StepUntil([&] { return ends == 2; }, 0.1f));
  EXPECT_TRUE(player->isPlaying());

  const Ref<Texture2D> texture = player->texture();
  // The handler destroys the player's object while the player is still calling its handlers. The
  // Refs to the player and its texture then read as empty.
  player->loopPointReached.Add([](const Ref<VideoPlayer>& self) { DestroyImmediate(&self->owner()); });
  ASSERT_TRUE(StepUntil([&] { return !player; }, 0.1f));
  EXPECT_FALSE(texture);
}

TEST_F(VideoTest, ABadFileEndsInOneLoggedErrorAndLeavesThePlayerUsable) {
  const std::string whole = folder.Read("intro.mp4");
  // The media data starts right after the box's name, so the files below keep everything before it
  // and lose some or all of the data.
  const size_t data = whole.find("mdat") + 4;
  const std::string urls[] = {
      folder / "missing.mp4",
      "http://127.0.0.1:9/intro.mp4",
      folder.Write("empty.mp4", ""),
      folder.Write("list.mp4", "#EXTM3U\n#EXTINF:1,\nintro.mp4\n"),
      folder.Write("head.mp4", whole.substr(0, data)),
      folder.Write("cut.mp4", whole.substr(0, data + 600)),
      folder.Write("blank.mp4", whole.substr(0, data) + std::string(whole.size() - data, '\0')),
  };
  int errors = 0;
  player->errorReceived.Add([&](const Ref<VideoPlayer>&, const std::string&) { ++errors; });
  for (const std::string& url : urls) {
    SCOPED_TRACE(url);
    log.Clear();
    player->SetUrl(url);
    player->Play();
    // Also stops if a bad file plays to its end, as the playlist would if the player followed it
    // to the good video. The checks below then fail at once.
    ASSERT_TRUE(StepUntil([&] { return player->failed() || ends > 0; }, 0.05f));
    EXPECT_EQ(std::exchange(errors, 0), 1);
    EXPECT_EQ(log.Count("The video \"" + url), 1);
    EXPECT_FALSE(player->isPlaying());
  }

  player->SetUrl(path);
  player->Play();
  // `ends` is not reset between the files, so 1 also proves that none of them reported an end.
  ASSERT_TRUE(StepUntil([&] { return ends == 1; }, 0.1f));
  EXPECT_FALSE(player->failed());
}

TEST_F(VideoTest, PlaysOnInSilenceWhenOnlyTheSoundIsDamaged) {
  const std::string whole = folder.Read("intro.mp4");
  // The last 10 bytes belong to the sound, so the pictures still run to the end.
  player->SetUrl(folder.Write("cut.mp4", whole.substr(0, whole.size() - 10)));
  player->Play();
  ASSERT_TRUE(StepUntil([&] { return ends == 1; }, 0.1f));
  EXPECT_EQ(log.Count("The sound of the video"), 1);
}

}  // namespace
}  // namespace kelt::test
