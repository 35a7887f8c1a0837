/*
 * Plays generated sounds through AudioSource and measures the captured mix instead of listening to
 * a device. The helpers build WAV and Ogg files in memory, some damaged on purpose. Tests start a
 * sound, let Hear run the frames, and then read samples, peaks or the strength of one frequency
 * from the mix of just that stretch. Time is the simulated time of the frames, so long sounds need
 * no real waiting.
 */
#include <gmock/gmock.h>
#include <sndfile.h>

#include "platform/base/application.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/media/audio/audio_clip.h"
#include "platform/media/audio/audio_listener.h"
#include "platform/media/audio/audio_output.h"
#include "platform/media/audio/audio_source.h"
#include "platform/world/scene_object.h"
#include "support/project.h"
#include "support/sounds.h"
#include "support/temp_dir.h"
#include "support/world_test.h"

namespace kelt::test {
namespace {

// Clips at the output's own rate need no resampling, so their samples can be compared one by one
// with the mix.
constexpr int kRate = AudioOutput::kRate;

Ref<AudioClip> ToneClip(float hertz, float seconds) {
  return New<AudioClip>(WavFile(Tone(hertz, seconds, kRate), kRate));
}

Bytes OggFile(const std::vector<int16_t>& samples, int rate) {
  const TempDir folder;
  SF_INFO info{.samplerate = rate, .channels = 1, .format = SF_FORMAT_OGG | SF_FORMAT_VORBIS};
  SNDFILE* file = sf_open((folder / "a.ogg").c_str(), SFM_WRITE, &info);
  sf_write_short(file, samples.data(), std::ssize(samples));
  // Closing writes the last pages, so it has to come before the file is read back. The folder
  // lasts until the bytes have been returned.
  sf_close(file);
  return files::ReadBytes(folder / "a.ogg");
}

// The page checksum of Ogg: CRC-32 of the whole page, unreflected, with the checksum field zeroed.
void SealOggPage(Bytes& file, size_t page, size_t end) {
  // The checksum takes up bytes 22 to 25 of the page header and counts as zero in its own
  // calculation.
  std::fill_n(file.begin() + page + 22, 4, 0);
  uint32_t crc = 0;
  for (size_t at = page; at < end; ++at) {
    // Each byte enters at the top, as the unreflected form shifts left. The result is stored
    // lowest byte first.
    crc ^= uint32_t{file[at]} << 24;
    for (int bit = 0; bit < 8; ++bit) crc = crc & 0x80000000 ? (crc << 1) ^ 0x04c11db7 : crc << 1;
  }
  for (int shift = 0; shift < 4; ++shift) file[page + 22 + shift] = static_cast<uint8_t>(crc >> (8 * shift));
}

// Whole pages with a refused header, after the decoder has begun: `marker` starts the header (1 for the first, 3 for
// the comments) and the byte after its name is set to `value`.
Bytes WithRefusedHeader(Bytes ogg, char marker, uint8_t value) {
  const std::string_view text = AsText(ogg);
  const size_t header = text.find(std::string{marker} + "vorbis");
  // The page runs from the last "OggS" before the header up to the next one, so another page has
  // to follow.
  const size_t page = text.rfind("OggS", header), next = text.find("OggS", header);
  // The marker and "vorbis" are 7 bytes, so this is the first byte of the header's content: the
  // low byte of the version in the first header, of the vendor's length in the comments.
  ogg[header + 7] = value;
  // With the old checksum a decoder would drop the page as damaged and never get to refuse the
  // header.
  SealOggPage(ogg, page, next);
  return ogg;
}

// Bytes before the first page, which both decoders skip, so that the first page's own bytes no longer name the codec.
Bytes AfterGarbage(Bytes ogg) {
  // These 64 bytes begin like a page but do not form one.
  const std::string garbage = "OggS" + std::string(60, 'B');
  ogg.insert(ogg.begin(), garbage.begin(), garbage.end());
  return ogg;
}

class AudioTest : public WorldTest {
 protected:
  /// Runs the frames, and keeps only their sound.
  const MixCapture& Hear(float seconds) {
    mix.Clear();
    // An eighth of a second per frame: 0.25 gives 2 frames and 13 gives 104. Other lengths are
    // rounded to whole frames, so tests use multiples of 0.125.
    Step(RoundToInt(seconds * 8), 0.125);
    return mix;
  }

  /// The same after a moment in which a change of volume has settled.
  const MixCapture& HearSettled() {
    // This stretch is thrown away, since the next Hear clears the mix first.
    Hear(0.125f);
    return Hear(0.25f);
  }

  void Play(const Ref<AudioClip>& clip, bool loop = false) {
    source->SetClip(clip);
    source->SetLoop(loop);
    source->Play();
  }

  Ref<AudioSource> source = SceneObject::Create("speaker")->AddComponent<AudioSource>();
  MixCapture mix;
};

TEST_F(AudioTest, TheMixHoldsTheSamplesOfAClipAndThenSilence) {
  std::vector<int16_t> stereo;
  // The sides differ, so swapped or merged channels would show. The right one goes down to 99 *
  // -300 = -29700, which still fits 16 bits.
  for (int i = 0; i < kRate / 4; ++i) stereo.insert(stereo.end(), {int16_t(i * 2), int16_t(i % 100 * -300)});
  const Ref<AudioClip> clip = New<AudioClip>(WavFile(stereo, kRate, 2));
  EXPECT_FLOAT_EQ(clip->length(), 0.25f);
  Play(clip);
  EXPECT_TRUE(source->isPlaying());

  Hear(0.5f);
  for (int i = 0; i < kRate / 4; ++i) {
    ASSERT_NEAR(mix.left().at(i) * 32768, stereo[2 * i], 1) << i;
    ASSERT_NEAR(mix.right().at(i) * 32768, stereo[2 * i + 1], 1) << i;
  }
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(Hear(0.25f).Peak(), 0);
}

TEST_F(AudioTest, ALoopGoesOnThroughMutingVolumeAndPause) {
  Play(ToneClip(440, 0.25f), true);
  const float full = HearSettled().Amplitude(440);
  EXPECT_GT(full, 0.2f);

  source->SetMute(true);
  EXPECT_EQ(HearSettled().Peak(), 0);
  EXPECT_TRUE(source->isPlaying());
  source->SetMute(false);
  source->SetVolume(0.5f);
  AudioListener::SetVolume(0.5f);
  // The volumes of source and listener multiply: 0.5 * 0.5 leaves a quarter.
  EXPECT_NEAR(HearSettled().Amplitude(440), full / 4, 0.005);

  source->Pause();
  EXPECT_EQ(HearSettled().Peak(), 0);
  EXPECT_FALSE(source->isPlaying());
  source->UnPause();
  EXPECT_GT(HearSettled().Peak(), 0);
  source->owner().SetActive(false);
  EXPECT_EQ(HearSettled().Peak(), 0);
  source->owner().SetActive(true);
  EXPECT_TRUE(source->isPlaying()) << "starts whenever it is enabled";
}

TEST_F(AudioTest, OneShotsOverlapEachOtherAndOutliveTheClip) {
  Play(ToneClip(400, 2), true);
  source->PlayOneShot(ToneClip(800, 1));
  source->PlayOneShot(ToneClip(1200, 1), 0.5f);
  // In a quarter of a second all three tones complete whole cycles (100, 200 and 300), so
  // measuring one picks up nothing of the others. The next two lines read this same stretch.
  const float full = Hear(0.25f).Amplitude(400);
  EXPECT_NEAR(mix.Amplitude(800), full, 0.01);
  EXPECT_NEAR(mix.Amplitude(1200), full / 2, 0.01);

  // Taking the clip away ends the source's own loop, while the one-shots play on.
  source->SetClip(nullptr);
  EXPECT_LT(Hear(0.25f).Amplitude(400), 0.01f);
  EXPECT_NEAR(mix.Amplitude(800), full, 0.01);
  // Now 1.25 seconds have passed, more than the one-shots' single second, although the source is
  // still set to loop.
  Hear(0.75f);
  EXPECT_FALSE(source->isPlaying()) << "one-shots never loop";
}

TEST_F(AudioTest, ASpatialSoundFadesInALineAndComesFromItsSide) {
  SceneObject::Create("ears")->AddComponent<AudioListener>();
  source->spatialBlend = 1;
  source->rolloffMode = AudioRolloffMode::Linear;
  source->minDistance = 2;
  source->maxDistance = 10;
  Play(ToneClip(400, 1), true);
  const auto loudnessAt = [&](Vector3 position) {
    source->transform().SetPosition(position);
    return HearSettled().Amplitude(400);
  };

  const float near = loudnessAt({0, 0, 1});
  // The linear fade gives (10 - 8) / (10 - 2) = 1/4. The first place is nearer than minDistance
  // and so has full volume, and 11 lies beyond maxDistance.
  EXPECT_NEAR(loudnessAt({0, 0, 8}), near / 4, 0.005);
  EXPECT_EQ(loudnessAt({0, 0, 11}), 0);
  // Both places are 2 away, so distance treats them alike and the side alone makes the difference.
  EXPECT_GT(loudnessAt({-2, 0, 0}), 2 * loudnessAt({2, 0, 0}));
}

TEST_F(AudioTest, ALongOggPlaysWithoutGapsAroundItsLoopAndThenEnds) {
  // 500 hertz over 11 seconds is 5500 whole cycles, so a correct loop continues the wave smoothly
  // at the seam.
  Play(TestProject().Load<AudioClip>("theme.ogg", OggFile(Tone(500, 11, kRate / 4), kRate / 4)), true);
  const float level = Hear(0.25f).Amplitude(500);
  EXPECT_GT(level, 0.2f);
  // A gap or a repeat would shift the phase, and the stretches before and after it would cancel.
  EXPECT_NEAR(Hear(13).Amplitude(500), level, 0.02);

  // 13.25 seconds have played, which is 2.25 into the second round. Another 8.5 reach 10.75, just
  // before the end, and the last 0.5 passes it.
  source->SetLoop(false);
  Hear(8.5f);
  EXPECT_TRUE(source->isPlaying());
  Hear(0.5f);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, DamagedSoundsAreRefusedOrEndWithAnError) {
  const Bytes wav = WavFile(Tone(500, 1, 8000), 8000), ogg = OggFile(Tone(500, 30, 8000), 8000);
  for (const Bytes& file :
       {Bytes(), ToBytes("RIFF, and nothing else"), Bytes(wav.begin(), wav.begin() + 30),
        Bytes(ogg.begin(), ogg.begin() + 200), WithRefusedHeader(ogg, 1, 9), WithRefusedHeader(ogg, 3, 0xff),
        AfterGarbage(WithRefusedHeader(ogg, 1, 9)), AfterGarbage(Bytes(ogg.begin(), ogg.begin() + 200)),
        WavFile({}, 8000), WavFile(Tone(1, 1, 60), 60, 6)}) {
    EXPECT_THROW(New<AudioClip>(file), Error);
  }

  Bytes holed = ogg;
  // The headers stay whole and the hole lies midway, so the clip can be created and fails while it
  // plays.
  std::fill_n(holed.begin() + holed.size() / 2, 50, 0);
  EXPECT_THROW(TestProject().Load<AudioClip>("holed.ogg", holed), Error) << "the build finds it";
  Play(New<AudioClip>(holed), true);
  // Longer than the 30 seconds of the sound. Even a looping source must stop at the damage and log
  // it once, not start over.
  Hear(32);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(log.Count("damaged"), 1);
}

TEST_F(AudioTest, SurvivesAFullMixerAndAClipUnloadedWhileItPlays) {
  const Ref<AudioClip> clip = ToneClip(400, 0.25f);
  // At 0.001 each, even 400 together add up to just 0.4 of the full volume.
  for (int i = 0; i < 400; ++i) source->PlayOneShot(clip, 0.001f);
  DestroyImmediate(clip);
  EXPECT_GT(Hear(0.5f).Peak(), 0);
  EXPECT_FALSE(source->isPlaying());
  // Once the short sounds have ended, the mixer must have room for a new one.
  Play(ToneClip(800, 1));
  EXPECT_GT(Hear(0.25f).Amplitude(800), 0.2f);
}

TEST_F(AudioTest, WithoutADeviceSoundsStillTakeTheirTime) {
  // OpenAL Soft reads this when it looks for a device, so it is set before the program leaves
  // headless mode and plays.
  setenv("ALSOFT_DRIVERS", "wave", 1);
  Application::Configure({.dataPath = Application::dataPath(),
                          .persistentDataPath = Application::persistentDataPath(),
                          .headless = false});
  Play(ToneClip(400, 0.5f));
  EXPECT_TRUE(log.Contains(LogKind::Warning, "no sound device"));
  Hear(0.25f);
  EXPECT_TRUE(source->isPlaying());
  Hear(0.5f);
  EXPECT_FALSE(source->isPlaying());
}

}  // namespace
}  // namespace kelt::test
