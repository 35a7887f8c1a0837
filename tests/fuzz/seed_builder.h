#pragma once

#include <cstdint>
#include <string_view>

#include "platform/base/bytes.h"

namespace kelt::fuzz {

/// Builds a seed as FuzzInput deals it out: a selector byte, then runs after their 16-bit lengths, then the rest.
class SeedBuilder {
 public:
  explicit SeedBuilder(uint8_t selector = 0) { bytes_.push_back(selector); }
  SeedBuilder& Byte(uint8_t value);
  SeedBuilder& Sized(ByteSpan run);
  SeedBuilder& Sized(std::string_view run) { return Sized(AsBytes(run)); }
  SeedBuilder& Raw(ByteSpan run);
  SeedBuilder& Raw(std::string_view run) { return Raw(AsBytes(run)); }
  Bytes Build() const { return bytes_; }

 private:
  Bytes bytes_;
};

}  // namespace kelt::fuzz
