#pragma once

#include <array>
#include <cstdint>

namespace kelt {

/// A fast generator that gives the same numbers for a seed on every machine. For secrets, see `crypto::RandomBytes`.
class Random {
 public:
  /// Seeded by the system.
  Random();
  explicit Random(uint64_t seed);

  /// The calling thread's own generator. Assign to it to fix the seed.
  static Random& shared();

  uint64_t Next();
  /// From `min` up to, but without, `max`; `min` when they are equal. Reversed bounds count down from `min`.
  int Range(int min, int max);
  /// With both ends.
  float Range(float min, float max);
  /// From 0 to 1, with both ends.
  float Value();

 private:
  std::array<uint64_t, 4> state_;
};

}  // namespace kelt
