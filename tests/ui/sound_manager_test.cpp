/*
 * Listens to what the sound manager really plays, by capturing the mix and measuring the strength
 * of single pitches in it. The fixture ships each sound as a tone of its own pitch, so sounds that
 * play together can be told apart. Scripts drive the manager through Lua, Hear waits for the loads
 * and records, and reference counts show which clips are still held. Sounds go on from one Hear to
 * the next, so the order of the scripts matters.
 */
#include "ui/sound_manager.h"
#include "assets/resourcer.h"
#include "platform/gui/widgets/texture_widget.h"
#include "platform/media/audio/audio_clip.h"
#include "platform/media/audio/audio_listener.h"
#include "platform/media/audio/audio_source.h"
#include "support/sounds.h"
#include "ui/controls/ui_onclick_sound.h"
#include "ui/follow_audio_source.h"
#include "ui_fixture.h"

namespace kelt::test {
namespace {

// Every sound is a tone of its own pitch, at half of the full scale.
constexpr float kTown = 300, kBattle = 500, kClick = 700, kSlash = 900;
constexpr int kRate = 8000;

class SoundManagerTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    mainCamera->owner().AddComponent<AudioListener>();
    // At 0.2 seconds the music is shorter than one Hear, so it is still heard later only if it
    // loops. 300 hertz makes 60 whole waves in that time, and the loop has no break.
    ShipTone("BgMusic/Town", kTown, 0.2f);
    ShipTone("BgMusic/Battle", kBattle, 0.2f);
    ShipTone("UISound/Click", kClick, 1);
    ShipTone("SkillSound/Slash", kSlash, 1);
    Run("sound = SoundManager.instance");
  }

  void ShipTone(const std::string& name, float hertz, float seconds) {
    Ship("Sound/" + name + ".wav", WavFile(Tone(hertz, seconds, kRate), kRate));
  }

  /// Runs the script, waits for the loads it starts, and listens for a fifth of a second.
  const MixCapture& Hear(const std::string& script) {
    Run(script);
    // A follow sound's object comes first, and then its clip.
    for (int round = 0; round < 6; ++round) {
      // The waiting frames add no time, so slow loads do not use up a sound that already plays.
      // One round may start the load for the next, hence several.
      Step(1, 0);
      EXPECT_TRUE(StepUntil([] { return !IsLoading(); }, 0));
    }
    // Two frames pass before the capture is cleared, which keeps the start of a change out of the
    // measurement. The capture returned is the shared one and the next call overwrites it, so
    // results are read at once.
    Step(2);
    mix.Clear();
    Step(6);
    return mix;
  }

  static bool IsLoading() {
    const char* const keys[] = {"sound/bgmusic/town", "sound/bgmusic/battle",   "sound/uisound/click",
                                "sound/uisound/tale", "sound/skillsound/slash", "mirvs/others/followaudio"};
    return std::ranges::any_of(keys, [](const char* key) { return AssetMgr::instance().CheckLoading(key); });
  }

  static int FollowObjects() { return static_cast<int>(FindObjectsOfType<FollowAudioSource>().size()); }

  MixCapture mix;
};

TEST_F(SoundManagerTest, AllIsSilentUntilItIsSwitchedOn) {
  ui.AddBox(nullptr, {}, {50, 50})->owner().AddComponent<UIOnclickSound>()->soundName = "Click";
  const std::string click = "Input.InjectClick(Vector2.New(200, 150))";
  EXPECT_EQ(Hear(click + "sound:PlayMusic('Town') sound:PlayVoice('Click', 'Sound/UISound/', nil)").Peak(), 0);

  // Music asked for while it was off is remembered, and plays once it is switched on without a
  // second request.
  const float music = Hear("sound:StopVoice() sound.isMusicOpen = true").Amplitude(kTown);
  EXPECT_GT(music, 0.1f);
  const float effect = Hear("sound.isAudioOpen = true " + click).Amplitude(kClick);
  EXPECT_NEAR(effect, music, 0.02f);
  // A volume of 0.25 halves the effect, so it stood at 0.5 before. The music in the same capture
  // must not change.
  EXPECT_NEAR(Hear("sound.soundVolume = 0.25").Amplitude(kClick), effect / 2, 0.02f);
  EXPECT_NEAR(mix.Amplitude(kTown), music, 0.02f);
  EXPECT_LT(Hear("sound:Puase(true)").Amplitude(kTown), 0.01f);
  EXPECT_NEAR(Hear("sound:Puase(false) sound.musicVolume = 1").Amplitude(kTown), 2 * music, 0.02f);
  EXPECT_EQ(Hear("sound.isMusicOpen = false sound.isAudioOpen = false").Peak(), 0);
}

TEST_F(SoundManagerTest, OnlyTheMusicAskedForLastPlaysAndIsHeld) {
  // A clip that is loaded already arrives at once, and so before the one asked for earlier.
  Resourcer::GetAudioClip("Sound/BgMusic/Battle");
  Hear("sound.isMusicOpen = true sound:PlayMusic('Town') sound:PlayMusic('Battle')");
  EXPECT_GT(mix.Amplitude(kBattle), 0.1f);
  EXPECT_LT(mix.Amplitude(kTown), 0.01f);
  EXPECT_EQ(References("sound/bgmusic/town"), 0);
  // One reference belongs to the test's own load above and one to the manager. Once the manager
  // plays something else, one is left.
  EXPECT_EQ(References("sound/bgmusic/battle"), 2);

  EXPECT_GT(Hear("sound:PlayMusic('Click', 'Sound/UISound/')").Amplitude(kClick), 0.1f);
  // The stop comes before the clip has arrived, so the late clip must neither play nor stay held.
  EXPECT_EQ(Hear("sound:PlayMusic('Town') sound:StopMusic()").Peak(), 0);
  EXPECT_EQ(References("sound/bgmusic/battle"), 1);
  EXPECT_EQ(References("sound/uisound/click") + References("sound/bgmusic/town"), 0);
  EXPECT_EQ(Show("sound:GetLastMusic()"), "Town");
}

TEST_F(SoundManagerTest, TheSameMusicPlaysAgainAfterAllAssetsWereDropped) {
  Hear("sound.isMusicOpen = true sound:PlayMusic('Town')");
  AssetMgr::instance().Clear();
  // The name equals the last one played, yet the request may not be skipped, because its clip was
  // dropped.
  EXPECT_GT(Hear("sound:PlayMusic('Town')").Amplitude(kTown), 0.1f);
  EXPECT_EQ(References("sound/bgmusic/town"), 1);
}

TEST_F(SoundManagerTest, SixFollowSoundsAllPlayAndFiveObjectsStay) {
  Ship("Mirvs/Others/FollowAudio.template", R"({"components": [{"type": "FollowAudioSource"}]})");
  Run("hero = SceneObject.New('Hero') sound.isAudioOpen = true");
  Hear("for i = 1, 6 do sound:PlayAudioByQuorl(hero, 'SLASH') end");
  Run("hero.transform.position = {x = 4}");
  Step();
  ASSERT_EQ(FollowObjects(), 6);
  for (const Ref<FollowAudioSource>& audio : FindObjectsOfType<FollowAudioSource>()) {
    EXPECT_TRUE(audio->isPlaying());
    EXPECT_THAT(audio->transform().position(), IsAt({4, 0, 0}));
  }
  // Six players share one reference to the clip, which was asked for in other letter case than it
  // was shipped.
  EXPECT_EQ(References("sound/skillsound/slash"), 1);
  EXPECT_EQ(Hear("sound:Puase(true)").Peak(), 0);
  Run("sound:Puase(false)");
  StepSeconds(1.5);
  // The one-second clips are over by now. Five idle objects are kept for reuse and the sixth goes,
  // so the next sound needs no new object.
  EXPECT_EQ(FollowObjects(), 5);
  EXPECT_GT(Hear("sound:PlayAudioByQuorl(hero, 'Slash')").Amplitude(kSlash), 0.1f);
  EXPECT_EQ(FollowObjects(), 5);
}

TEST_F(SoundManagerTest, AClipIsReleasedAfterAnIdleMinuteButNotWhileItPlays) {
  ShipTone("UISound/Tale", kTown, 70);
  Hear(R"(sound.isAudioOpen = true
          sound:PlayAudio('Click') sound:PlayAudio('Click')
          sound:PlayVoice('Tale', 'Sound/UISound/', function(clip, ok) told = ok and clip.length end))");
  // The click was started twice and both run together, so it is twice as strong as the voice.
  EXPECT_NEAR(mix.Amplitude(kClick), 2 * mix.Amplitude(kTown), 0.02f);
  EXPECT_EQ(Show("told"), "70.0");
  AssetMgr::useLocalAsset = false;
  const auto heldAfter = [](int seconds) {
    Step(seconds, 1);
    return std::pair(References("sound/uisound/click"), References("sound/uisound/tale"));
  };
  // After 59 seconds both clips are held. After 61 the click has been idle too long, while the
  // 70-second voice still plays and stays.
  EXPECT_EQ(heldAfter(59), std::pair(1, 1));
  EXPECT_EQ(heldAfter(2), std::pair(0, 1));
  Run("sound:StopVoice()");
  // The voice goes within 11 seconds of its stop, so a full minute is not counted anew from there.
  EXPECT_EQ(heldAfter(11), std::pair(0, 0));

  Hear("sound:PlayAudio('Click') ");
  Run("sound:ClearClip()");
  EXPECT_EQ(References("sound/uisound/click"), 0);
}

TEST_F(SoundManagerTest, WhatIsMissingPlaysNothing) {
  Run(R"(sound.isAudioOpen = true
         sound:PlayAudioByQuorl(Scene.instance.mainCamera.owner, 'Slash')
         sound:PlayVoice('None', 'Sound/UISound/', function(clip, ok) answer = tostring(clip) .. tostring(ok) end))");
  ASSERT_TRUE(Await("answer", "nilfalse", 0.1));
  // The pause comes before the clips have loaded, so sounds that arrive during it must stay silent
  // too.
  EXPECT_EQ(Hear(R"(sound:ShutDown() sound = SoundManager.instance
                    sound.isAudioOpen, sound.isMusicOpen = true, true
                    sound:PlayAudio('Click') sound:PlayMusic('Town') sound:Puase(true))")
                .Peak(),
            0);
  TakeErrors();
}

}  // namespace
}  // namespace kelt::test
