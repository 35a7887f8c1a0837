#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace kelt {

/// Where a voice recording comes from: mono, 16 bits.
class Microphone {
 public:
  static constexpr int kRate = 8000;

  /// The system's capture device, listening until it is released. Null when there is none, and when headless.
  static std::shared_ptr<Microphone> OpenDevice();

  virtual ~Microphone() = default;
  /// What has been heard since the last call.
  virtual std::vector<int16_t> Take() = 0;
};

}  // namespace kelt
