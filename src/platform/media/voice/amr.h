#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/base/bytes.h"

/// Narrow-band AMR files (RFC 4867, section 5): mono speech at `Microphone::kRate`, in frames of 20 ms.
namespace kelt::amr {

/// At 12.2 kbit/s. Silence fills the last frame.
Bytes Encode(std::span<const int16_t> samples);

// These throw for anything but a whole AMR file of at most five minutes.
std::vector<int16_t> Decode(ByteSpan file);
float Seconds(ByteSpan file);

}  // namespace kelt::amr
