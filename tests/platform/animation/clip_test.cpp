/*
 * Builds clips from their JSON source and from their stored bytes, and checks the values they give
 * at chosen times. TrackOf wraps a few JSON members into a source with a single track, so a test
 * case needs to state only what differs. The error cases rely on the same wrapping, which makes
 * the faulty track tracks[0]. The last test takes one stored clip through decoding, encoding and
 * damage.
 */
#include <gmock/gmock.h>

#include "platform/animation/clip_source.h"
#include "platform/base/crypto.h"
#include "platform/base/error.h"
#include "platform/base/json.h"
#include "platform/base/math/quaternion.h"

namespace kelt::test {
namespace {

AnimationTrack TrackOf(const std::string& members) {
  return ReadClipSource(Json::Parse(R"({"tracks": [{)" + members + "}]}")).tracks.at(0);
}

TEST(ClipTest, InterpolatesBetweenKeysAndHoldsBeyondThem) {
  // Linear at 1.5 is a quarter of the way from 1 to 3, hence 12.5. Of two keys at the same time
  // the later wins, and booleans hold until the next key. Cubic keys without slopes are flat at
  // both ends: a quarter of the way gives 0.15625 of 8, or 1.25. The slopes of 99 face away from
  // the segment and must not affect it.
  const std::tuple<const char*, float, float> kCases[] = {
      {R"("keys": [[1, 10], [3, 20]])", 1.5f, 12.5f},
      {R"("keys": [[1, 10], [3, 20]])", 0, 10},
      {R"("keys": [[1, 10], [3, 20]])", 9, 20},
      {R"("keys": [[0, 0], [1, 1], [1, 5], [2, 7]])", 1, 5},
      {R"("keys": [[0, false], [1, true]])", 0.9f, 0},
      {R"("interpolation": "Step", "keys": [[1, 10], [3, 20]])", 2.9f, 10},
      {R"("interpolation": "Cubic", "keys": [[0, 0], [2, 8]])", 0.5f, 1.25f},
      // The keys and slopes of t cubed.
      {R"("interpolation": "Cubic", "keys": [[1, 1, 99, 3], [3, 27, 27, 99]])", 2.5f, 15.625f},
  };
  for (const auto& [members, time, expected] : kCases) {
    EXPECT_FLOAT_EQ(TrackOf(std::string(R"("property": "x", )") + members).Evaluate(time)[0], expected) << members;
  }
}

TEST(ClipTest, TurnsAlongTheShorterArc) {
  const AnimationTrack track =
      TrackOf(R"("property": "localRotation", "keys": [[0, [0, 0, 0, 1]], [1, [0, -0.70711, 0, -0.70711]]])");
  // The second key is a quarter turn with its sign reversed, so a third of the shorter way is 30
  // degrees.
  EXPECT_NEAR(std::bit_cast<Quaternion>(track.Evaluate(1 / 3.0f)).eulerAngles().y, 30, 0.05);
}

TEST(ClipTest, SourceErrorsNameTheTrackAndTheFault) {
  const std::pair<const char*, const char*> kCases[] = {
      {R"("keys": [[0, 1]])", "property"},
      {R"("property": "x", "kees": [])", "kees"},
      {R"("property": "x", "keys": [[1, 0], [0, 0]])", "do not rise"},
      {R"("property": "x", "keys": [[0, [1, 2]], [1, 3]])", "differs in width"},
      {R"("property": "x", "keys": [[0, [1, 2, 3, 4, 5]]])", "1 to 4"},
      {R"("property": "x", "interpolation": "Smooth", "keys": [[0, 1]])", "Smooth"},
  };
  for (const auto& [members, fault] : kCases) {
    using testing::HasSubstr;
    EXPECT_THAT([&] { TrackOf(members); },
                testing::ThrowsMessage<Error>(testing::AllOf(HasSubstr("tracks[0]"), HasSubstr(fault))));
  }
}

TEST(ClipTest, ReadsAndWritesTheStoredFormAndRefusesItsFragments) {
  // Version, loop, one track; "a", "C", "p"; linear, one number; the times 0 and 2; the values 1 and 3.
  const Bytes stored = crypto::FromHex(
      "010101000000"
      "016101430170"
      "0101"
      "020000000000000000000040"
      "020000000000803f00004040");
  const ClipData clip = ClipData::Decode(stored);
  EXPECT_TRUE(clip.loop);
  EXPECT_EQ(clip.length(), 2);
  EXPECT_EQ(clip.tracks.at(0).Evaluate(1)[0], 2);
  // Writing must give back the same bytes, not merely an equal clip.
  EXPECT_EQ(clip.Encode(), stored);

  // Tries each proper beginning of the data, from no bytes up to all but one.
  for (size_t size = 0; size < stored.size(); ++size) EXPECT_THROW(ClipData::Decode({stored.data(), size}), Error);
  Bytes wider = stored;
  // Byte 13 is the width. Two keys of four numbers need eight values, but only two are stored.
  wider[13] = 4;
  EXPECT_THROW(ClipData::Decode(wider), Error);
}

}  // namespace
}  // namespace kelt::test
