#include "platform/base/random.h"

#include <algorithm>
#include <bit>

#include "platform/base/byte_reader.h"
#include "platform/base/crypto.h"

namespace kelt {

Random::Random() : Random(ByteReader(crypto::RandomBytes(8)).Read<uint64_t>()) {}

// SplitMix64 spreads the seed over the state.
Random::Random(uint64_t seed) {
  for (uint64_t& word : state_) {
    word = seed += 0x9e3779b97f4a7c15;
    word = (word ^ word >> 30) * 0xbf58476d1ce4e5b9;
    word = (word ^ word >> 27) * 0x94d049bb133111eb;
    word ^= word >> 31;
  }
}

Random& Random::shared() {
  thread_local Random random;
  return random;
}

// xoshiro256**
uint64_t Random::Next() {
  auto& [a, b, c, d] = state_;
  const uint64_t result = std::rotl(b * 5, 7) * 9;
  const uint64_t shifted = b << 17;
  c ^= a;
  d ^= b;
  b ^= c;
  a ^= d;
  c ^= shifted;
  d = std::rotl(d, 45);
  return result;
}

int Random::Range(int min, int max) {
  if (min == max) return min;
  const auto drawn = static_cast<int64_t>(Next() >> 1);
  const int64_t offset = drawn % (int64_t{max} - min);
  return static_cast<int>(min < max ? min + offset : min - offset);
}

float Random::Range(float min, float max) { return static_cast<float>(min + (double{max} - min) * Value()); }

float Random::Value() { return static_cast<float>(Next() >> 40) / 0xffffff; }

}  // namespace kelt
