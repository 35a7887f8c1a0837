// The libFuzzer entry points that every target shares. With KELT_FUZZ_SEEDS set to a folder, a target writes its seeds
// there and ends instead of fuzzing.

#include <cstdlib>
#include <string>

#include "fuzz/fuzz_target.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/log.h"

namespace {

void WriteSeeds(const std::string& folder) {
  const std::vector<kelt::Bytes> seeds = kelt::fuzz::MakeSeeds();
  for (size_t i = 0; i < seeds.size(); ++i) {
    kelt::files::WriteWhole(kelt::paths::Join(folder, "seed-" + std::to_string(i)), seeds[i]);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (const char* folder = std::getenv("KELT_FUZZ_SEEDS")) {
    kelt::fuzz::Setup();
    WriteSeeds(folder);
    std::exit(0);
  }
  kelt::fuzz::Setup();
  // Bad input is logged at every turn; writing that out would slow the search down to the speed of a terminal. The
  // game's configuration sets its own filter, so this comes after it.
  kelt::Log::SetFilter(kelt::LogKind::Exception);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kelt::fuzz::FuzzInput input({data, size});
  try {
    kelt::fuzz::Run(input);
  } catch (const kelt::Error&) {
  }
  return 0;
}
