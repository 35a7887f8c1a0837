/*
 * Appends each part to one byte vector and returns the builder, so that calls chain.
 */
#include "fuzz/seed_builder.h"

#include <algorithm>

namespace kelt::fuzz {

SeedBuilder& SeedBuilder::Byte(uint8_t value) {
  bytes_.push_back(value);
  return *this;
}

SeedBuilder& SeedBuilder::Sized(ByteSpan run) {
  // Two bytes hold the length, low byte first, so longer runs are cut: 300 becomes 2c 01.
  const size_t size = std::min<size_t>(run.size(), 0xffff);
  bytes_.push_back(static_cast<uint8_t>(size));
  bytes_.push_back(static_cast<uint8_t>(size >> 8));
  return Raw(run.first(size));
}

SeedBuilder& SeedBuilder::Raw(ByteSpan run) {
  bytes_.insert(bytes_.end(), run.begin(), run.end());
  return *this;
}

}  // namespace kelt::fuzz
