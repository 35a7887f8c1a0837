#pragma once

#include <gmock/gmock.h>

#include <string>

#include "platform/base/files.h"
#include "platform/base/random.h"
#include "support/http_server.h"
#include "support/world_test.h"

namespace kelt::test {

/// Bytes in which a misplaced stretch shows.
inline std::string Noise(size_t size, uint64_t seed = 1) {
  Random random(seed);
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random.Next());
  return bytes;
}

/// The Range header of each GET, sorted; empty where there was none.
inline std::vector<std::string> RangesAskedOf(const HttpServer& server) {
  std::vector<std::string> ranges;
  for (const ServedRequest& request : server.requests()) {
    if (request.method == "GET") ranges.push_back(request.header("range"));
  }
  std::ranges::sort(ranges);
  return ranges;
}

}  // namespace kelt::test
